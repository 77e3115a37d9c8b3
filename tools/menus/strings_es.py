STRINGS = {
 "menus": {
  "GameTitle": "Dichroma",
  "MainMenuSubtitle": "Corre. Salta. Cambia de color.",
  "MainMenuStart": "Jugar",
  "MainMenuSettings": "Ajustes",
  "MainMenuExit": "Salir",
  "MenuBack": "Atrás",
  "HintTitle": "Un consejo antes de jugar",
  "HintSpeedUpPickupsTitle": "Potenciadores",
  "HintSpeedUpPickupsText": "Los rayos, los patines y los relojes de arena aparecen a medida que cumples objetivos. Pasa por encima: el rayo te da un acelerón, los patines te hacen deslizarte y el reloj de arena ralentiza el tiempo.",
  "HintLateColorSwitchTitle": "Cambia en el último momento",
  "HintLateColorSwitchText": "¿Has caído en el color equivocado? Aún tienes una fracción de segundo para cambiar. Y cambiar tan tarde hasta te da un pequeño impulso.",
  "HintOk": "Entendido"
 },
 "settings": {
  "SettingsTitle": "Ajustes",
  "SettingsMusic": "Música",
  "SettingsSound": "Efectos de sonido",
  "SettingsFlipControls": "Invertir controles",
  "SettingsFlipControlsDetail": "Intercambia los botones de saltar y cambiar de color.",
  "SettingsLanguage": "Idioma",
  "SettingsHelp": "Cómo se juega",
  "SettingsCredits": "Créditos",
  "SettingsResetProgress": "Borrar progreso",
  "SettingsResetDialogTitle": "¿Borrar todo el progreso?",
  "SettingsResetDialogMessage": "Se borrarán todos los niveles, tiempos, medallas y objetivos, y también tus logros. No se puede deshacer.",
  "SettingsResetCancel": "Conservar",
  "SettingsResetConfirm": "Borrar"
 },
 "credits": {
  "CreditsTitle": "<size=56><b>Dichroma</b></size>",
  "CreditsMain": "Un juego de",
  "CreditsVerySpecialThanksTo": "Agradecimientos muy especiales a",
  "CreditsSpecialThanksTo": "Hecho con",
  "CreditsLocalization": "Traducciones",
  "CreditsBetatesters": "Probadores beta",
  "CreditsFont": "Fuentes"
 },
 "help": {
  "HelpTitle": "Cómo se juega",
  "HelpJumpTitle": "Saltar",
  "HelpJumpText": "Corres solo. Pulsa un momento para dar un brinco o mantén pulsado para saltar más alto.",
  "HelpDoubleJumpTitle": "Doble salto",
  "HelpDoubleJumpText": "Vuelve a pulsar en el aire para un segundo salto. Al tocar una pared recuperas los dos.",
  "HelpSwitchTitle": "Cambiar de color",
  "HelpSwitchText": "Alterna entre rojo y azul. Las rayas rojas y los puntos azules matan al otro color; el gris siempre es seguro.",
  "HelpColorWindowTitle": "Cambio de último segundo",
  "HelpColorWindowText": "¿Has caído en el otro color? Cambia en una fracción de segundo y te salvas.",
  "HelpCheckpointsTitle": "Puntos de control",
  "HelpCheckpointsText": "Pasa por una bandera: si caes, vuelves ahí y el reloj sigue corriendo.",
  "HelpPickupsTitle": "Objetos",
  "HelpPickupsText": "Recoge monedas y cristales. Los rayos, patines y relojes de arena te aceleran o frenan el tiempo.",
  "HelpObjectivesTitle": "Objetivos",
  "HelpObjectivesText": "Todas las monedas, todos los cristales, sin cambiar, la estrella extra: cada uno da un tessil y abre nuevos niveles."
 }
}
