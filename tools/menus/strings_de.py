STRINGS = {
 "menus": {
  "GameTitle": "Dichroma",
  "MainMenuSubtitle": "Laufen. Springen. Farbe wechseln.",
  "MainMenuStart": "Spielen",
  "MainMenuSettings": "Einstellungen",
  "MainMenuExit": "Beenden",
  "MenuBack": "Zurück",
  "HintTitle": "Ein Tipp, bevor es losgeht",
  "HintSpeedUpPickupsTitle": "Boosts",
  "HintSpeedUpPickupsText": "Blitze, Skates und Sanduhren tauchen auf, sobald du Ziele erfüllst. Lauf einfach hindurch: Der Blitz gibt dir einen Temposchub, die Skates lassen dich gleiten, die Sanduhr verlangsamt die Zeit.",
  "HintLateColorSwitchTitle": "Wechsle im letzten Moment",
  "HintLateColorSwitchText": "Auf der falschen Farbe gelandet? Du hast noch einen Sekundenbruchteil zum Wechseln. So ein später Wechsel bringt dir sogar einen kleinen Schub.",
  "HintOk": "Verstanden"
 },
 "settings": {
  "SettingsTitle": "Einstellungen",
  "SettingsMusic": "Musik",
  "SettingsSound": "Soundeffekte",
  "SettingsFlipControls": "Steuerung tauschen",
  "SettingsFlipControlsDetail": "Vertauscht die Tasten für Springen und Farbwechsel.",
  "SettingsLanguage": "Sprache",
  "SettingsHelp": "So wird gespielt",
  "SettingsCredits": "Mitwirkende",
  "SettingsResetProgress": "Fortschritt löschen",
  "SettingsResetDialogTitle": "Gesamten Fortschritt löschen?",
  "SettingsResetDialogMessage": "Alle Level, Zeiten, Medaillen und Ziele werden gelöscht, ebenso deine Erfolge. Das lässt sich nicht rückgängig machen.",
  "SettingsResetCancel": "Behalten",
  "SettingsResetConfirm": "Löschen"
 },
 "credits": {
  "CreditsTitle": "<size=56><b>Dichroma</b></size>",
  "CreditsMain": "Ein Spiel von",
  "CreditsVerySpecialThanksTo": "Ganz besonderer Dank an",
  "CreditsSpecialThanksTo": "Entwickelt mit",
  "CreditsLocalization": "Übersetzungen",
  "CreditsBetatesters": "Betatester",
  "CreditsFont": "Schriften"
 },
 "help": {
  "HelpTitle": "So wird gespielt",
  "HelpJumpTitle": "Springen",
  "HelpJumpText": "Du läufst von selbst. Kurz tippen für einen Hüpfer, gedrückt halten für einen höheren Sprung.",
  "HelpDoubleJumpTitle": "Doppelsprung",
  "HelpDoubleJumpText": "Drück in der Luft noch einmal für einen zweiten Sprung. Eine Wand berührt? Dann hast du beide wieder.",
  "HelpSwitchTitle": "Farbe wechseln",
  "HelpSwitchText": "Wechsle zwischen Rot und Blau. Rote Streifen und blaue Punkte sind für die andere Farbe tödlich; Grau ist immer sicher.",
  "HelpColorWindowTitle": "Wechsel in letzter Sekunde",
  "HelpColorWindowText": "Auf der anderen Farbe gelandet? Wechsle blitzschnell und du überlebst.",
  "HelpCheckpointsTitle": "Checkpoints",
  "HelpCheckpointsText": "Lauf durch eine Fahne: Stürzt du ab, geht es dort weiter, und die Uhr läuft weiter.",
  "HelpPickupsTitle": "Sammelobjekte",
  "HelpPickupsText": "Sammle Münzen und Kristalle. Blitze, Skates und Sanduhren machen dich schneller oder bremsen die Zeit.",
  "HelpObjectivesTitle": "Ziele",
  "HelpObjectivesText": "Alle Münzen, alle Kristalle, kein Wechsel, der Extrastern: Jedes Ziel bringt ein Tessil und schaltet neue Level frei."
 }
}
