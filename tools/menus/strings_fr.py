STRINGS = {
 "menus": {
  "GameTitle": "Dichroma",
  "MainMenuSubtitle": "Cours. Saute. Change de couleur.",
  "MainMenuStart": "Jouer",
  "MainMenuSettings": "Réglages",
  "MainMenuExit": "Quitter",
  "MenuBack": "Retour",
  "HintTitle": "Un conseil avant de jouer",
  "HintSpeedUpPickupsTitle": "Bonus",
  "HintSpeedUpPickupsText": "Éclairs, patins et sabliers apparaissent à mesure que tu remplis des objectifs. Passe dessus : l’éclair te donne un coup d’accélérateur, les patins te font glisser, le sablier ralentit le temps.",
  "HintLateColorSwitchTitle": "Change au dernier moment",
  "HintLateColorSwitchText": "Tu as atterri sur la mauvaise couleur ? Il te reste une fraction de seconde pour changer. Un changement aussi tardif te donne même un petit élan.",
  "HintOk": "Compris"
 },
 "settings": {
  "SettingsTitle": "Réglages",
  "SettingsMusic": "Musique",
  "SettingsSound": "Effets sonores",
  "SettingsFlipControls": "Inverser les commandes",
  "SettingsFlipControlsDetail": "Échange les boutons de saut et de changement de couleur.",
  "SettingsLanguage": "Langue",
  "SettingsHelp": "Comment jouer",
  "SettingsCredits": "Crédits",
  "SettingsResetProgress": "Effacer la progression",
  "SettingsResetDialogTitle": "Tout effacer ?",
  "SettingsResetDialogMessage": "Tous les niveaux, temps, médailles et objectifs seront effacés, ainsi que tes succès. Impossible de revenir en arrière.",
  "SettingsResetCancel": "Garder",
  "SettingsResetConfirm": "Effacer"
 },
 "credits": {
  "CreditsTitle": "<size=56><b>Dichroma</b></size>",
  "CreditsMain": "Un jeu de",
  "CreditsVerySpecialThanksTo": "Un très grand merci à",
  "CreditsSpecialThanksTo": "Réalisé avec",
  "CreditsLocalization": "Traductions",
  "CreditsBetatesters": "Bêta-testeurs",
  "CreditsFont": "Polices"
 },
 "help": {
  "HelpTitle": "Comment jouer",
  "HelpJumpTitle": "Sauter",
  "HelpJumpText": "Tu cours tout seul. Appuie brièvement pour un petit saut, maintiens pour sauter plus haut.",
  "HelpDoubleJumpTitle": "Double saut",
  "HelpDoubleJumpText": "Appuie encore en l’air pour un second saut. Toucher un mur te rend les deux.",
  "HelpSwitchTitle": "Changer de couleur",
  "HelpSwitchText": "Passe du rouge au bleu et inversement. Les rayures rouges et les points bleus tuent l’autre couleur ; le gris est toujours sûr.",
  "HelpColorWindowTitle": "Changement de dernière seconde",
  "HelpColorWindowText": "Atterri sur l’autre couleur ? Change en une fraction de seconde et tu t’en sors.",
  "HelpCheckpointsTitle": "Points de contrôle",
  "HelpCheckpointsText": "Passe un drapeau : si tu tombes, tu repars de là et le chrono continue.",
  "HelpPickupsTitle": "Objets",
  "HelpPickupsText": "Ramasse pièces et cristaux. Éclairs, patins et sabliers t’accélèrent ou ralentissent le temps.",
  "HelpObjectivesTitle": "Objectifs",
  "HelpObjectivesText": "Toutes les pièces, tous les cristaux, aucun changement, l’étoile bonus : chacun rapporte un tessil et ouvre de nouveaux niveaux."
 }
}
