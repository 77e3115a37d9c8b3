STRINGS = {
 "menus": {
  "GameTitle": "Dichroma",
  "MainMenuSubtitle": "Corri. Salta. Cambia colore.",
  "MainMenuStart": "Gioca",
  "MainMenuSettings": "Impostazioni",
  "MainMenuExit": "Esci",
  "MenuBack": "Indietro",
  "HintTitle": "Un consiglio prima di giocare",
  "HintSpeedUpPickupsTitle": "Potenziamenti",
  "HintSpeedUpPickupsText": "Fulmini, pattini e clessidre compaiono man mano che completi gli obiettivi. Passaci sopra: il fulmine ti dà uno scatto, i pattini ti fanno scivolare, la clessidra rallenta il tempo.",
  "HintLateColorSwitchTitle": "Cambia all’ultimo momento",
  "HintLateColorSwitchText": "Sei atterrato sul colore sbagliato? Hai ancora una frazione di secondo per cambiare. E un cambio così tardivo ti dà perfino una piccola spinta.",
  "HintOk": "Ho capito"
 },
 "settings": {
  "SettingsTitle": "Impostazioni",
  "SettingsMusic": "Musica",
  "SettingsSound": "Effetti sonori",
  "SettingsFlipControls": "Inverti i comandi",
  "SettingsFlipControlsDetail": "Scambia i pulsanti di salto e cambio colore.",
  "SettingsLanguage": "Lingua",
  "SettingsHelp": "Come si gioca",
  "SettingsCredits": "Riconoscimenti",
  "SettingsResetProgress": "Azzera i progressi",
  "SettingsResetDialogTitle": "Azzerare tutti i progressi?",
  "SettingsResetDialogMessage": "Tutti i livelli, i tempi, le medaglie e gli obiettivi verranno cancellati, insieme ai tuoi trofei. Non si può annullare.",
  "SettingsResetCancel": "Mantieni",
  "SettingsResetConfirm": "Cancella"
 },
 "credits": {
  "CreditsTitle": "<size=56><b>Dichroma</b></size>",
  "CreditsMain": "Un gioco di",
  "CreditsVerySpecialThanksTo": "Un grazie specialissimo a",
  "CreditsSpecialThanksTo": "Realizzato con",
  "CreditsLocalization": "Traduzioni",
  "CreditsBetatesters": "Beta tester",
  "CreditsFont": "Caratteri"
 },
 "help": {
  "HelpTitle": "Come si gioca",
  "HelpJumpTitle": "Salto",
  "HelpJumpText": "Corri da solo. Tocca per un saltello, tieni premuto per saltare più in alto.",
  "HelpDoubleJumpTitle": "Doppio salto",
  "HelpDoubleJumpText": "Premi di nuovo in aria per un secondo salto. Toccando un muro li recuperi entrambi.",
  "HelpSwitchTitle": "Cambia colore",
  "HelpSwitchText": "Passa dal rosso al blu e viceversa. Le strisce rosse e i puntini blu sono letali per l’altro colore; il grigio è sempre sicuro.",
  "HelpColorWindowTitle": "Cambio all’ultimo istante",
  "HelpColorWindowText": "Atterrato sull’altro colore? Cambia in una frazione di secondo e sei salvo.",
  "HelpCheckpointsTitle": "Checkpoint",
  "HelpCheckpointsText": "Attraversa una bandiera: se cadi, ripartirai da lì e il cronometro continua a correre.",
  "HelpPickupsTitle": "Oggetti",
  "HelpPickupsText": "Raccogli monete e cristalli. Fulmini, pattini e clessidre ti fanno accelerare o rallentano il tempo.",
  "HelpObjectivesTitle": "Obiettivi",
  "HelpObjectivesText": "Tutte le monete, tutti i cristalli, nessun cambio, la stella extra: ognuno vale un tessil e sblocca nuovi livelli."
 }
}
