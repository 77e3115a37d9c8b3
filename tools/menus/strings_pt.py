STRINGS = {
 "menus": {
  "GameTitle": "Dichroma",
  "MainMenuSubtitle": "Corra. Pule. Troque de cor.",
  "MainMenuStart": "Jogar",
  "MainMenuSettings": "Configurações",
  "MainMenuExit": "Sair",
  "MenuBack": "Voltar",
  "HintTitle": "Uma dica antes de jogar",
  "HintSpeedUpPickupsTitle": "Turbos",
  "HintSpeedUpPickupsText": "Raios, patins e ampulhetas aparecem conforme você cumpre objetivos. É só passar por eles: o raio dá uma arrancada, os patins fazem você deslizar e a ampulheta deixa o tempo mais lento.",
  "HintLateColorSwitchTitle": "Troque no último instante",
  "HintLateColorSwitchText": "Caiu na cor errada? Você ainda tem uma fração de segundo para trocar. E uma troca assim, em cima da hora, ainda dá um empurrãozinho.",
  "HintOk": "Entendi"
 },
 "settings": {
  "SettingsTitle": "Configurações",
  "SettingsMusic": "Música",
  "SettingsSound": "Efeitos sonoros",
  "SettingsFlipControls": "Inverter controles",
  "SettingsFlipControlsDetail": "Troca os botões de pular e de trocar de cor.",
  "SettingsLanguage": "Idioma",
  "SettingsHelp": "Como jogar",
  "SettingsCredits": "Créditos",
  "SettingsResetProgress": "Apagar progresso",
  "SettingsResetDialogTitle": "Apagar todo o progresso?",
  "SettingsResetDialogMessage": "Todas as fases, tempos, medalhas e objetivos serão apagados, assim como suas conquistas. Não dá para desfazer.",
  "SettingsResetCancel": "Manter",
  "SettingsResetConfirm": "Apagar"
 },
 "credits": {
  "CreditsTitle": "<size=56><b>Dichroma</b></size>",
  "CreditsMain": "Um jogo de",
  "CreditsVerySpecialThanksTo": "Agradecimentos muito especiais a",
  "CreditsSpecialThanksTo": "Feito com",
  "CreditsLocalization": "Traduções",
  "CreditsBetatesters": "Testadores beta",
  "CreditsFont": "Fontes"
 },
 "help": {
  "HelpTitle": "Como jogar",
  "HelpJumpTitle": "Pular",
  "HelpJumpText": "Você corre sozinho. Toque rápido para um pulinho, segure para pular mais alto.",
  "HelpDoubleJumpTitle": "Pulo duplo",
  "HelpDoubleJumpText": "Aperte de novo no ar para um segundo pulo. Encostar numa parede devolve os dois.",
  "HelpSwitchTitle": "Trocar de cor",
  "HelpSwitchText": "Alterne entre vermelho e azul. Listras vermelhas e bolinhas azuis matam a outra cor; o cinza é sempre seguro.",
  "HelpColorWindowTitle": "Troca de última hora",
  "HelpColorWindowText": "Caiu na outra cor? Troque numa fração de segundo e você escapa.",
  "HelpCheckpointsTitle": "Checkpoints",
  "HelpCheckpointsText": "Passe por uma bandeira: se cair, você volta dali e o cronômetro continua correndo.",
  "HelpPickupsTitle": "Itens",
  "HelpPickupsText": "Pegue moedas e cristais. Raios, patins e ampulhetas aceleram você ou deixam o tempo mais lento.",
  "HelpObjectivesTitle": "Objetivos",
  "HelpObjectivesText": "Todas as moedas, todos os cristais, sem trocar, a estrela extra: cada um vale um tessil e libera novas fases."
 }
}
