# English source texts of the menu screens' areas (menus, settings, credits, help); the other
# languages are in strings_LANG.py beside it. make_strings.py writes content/strings/LANG/AREA.json.
STRINGS = {
 "menus": {
  "GameTitle": "Dichroma",
  "MainMenuSubtitle": "Run. Jump. Switch colour.",
  "MainMenuStart": "Play",
  "MainMenuSettings": "Settings",
  "MainMenuExit": "Quit",
  "MenuBack": "Back",
  "HintTitle": "A hint before you play",
  "HintSpeedUpPickupsTitle": "Boosts",
  "HintSpeedUpPickupsText": "Bolts, skates and hourglasses appear as you complete objectives. Run through one: the bolt gives a burst of speed, the skates keep you gliding, the hourglass slows time.",
  "HintLateColorSwitchTitle": "Switch at the last moment",
  "HintLateColorSwitchText": "Landed on the wrong colour? You still have a split second to switch. Switching that late even gives you a little boost.",
  "HintOk": "Got it"
 },
 "settings": {
  "SettingsTitle": "Settings",
  "SettingsMusic": "Music",
  "SettingsSound": "Sound effects",
  "SettingsFlipControls": "Flip controls",
  "SettingsFlipControlsDetail": "Swaps the jump and switch buttons.",
  "SettingsLanguage": "Language",
  "SettingsHelp": "How to play",
  "SettingsCredits": "Credits",
  "SettingsResetProgress": "Reset progress",
  "SettingsResetDialogTitle": "Reset all progress?",
  "SettingsResetDialogMessage": "Every level, time, medal and objective will be erased, and so will your achievements. This cannot be undone.",
  "SettingsResetCancel": "Keep it",
  "SettingsResetConfirm": "Erase"
 },
 "credits": {
  "CreditsTitle": "<size=56><b>Dichroma</b></size>",
  "CreditsMain": "Made by",
  "CreditsVerySpecialThanksTo": "Very special thanks to",
  "CreditsSpecialThanksTo": "Built with",
  "CreditsLocalization": "Translations",
  "CreditsBetatesters": "Beta testers",
  "CreditsFont": "Fonts"
 },
 "help": {
  "HelpTitle": "How to play",
  "HelpJumpTitle": "Jump",
  "HelpJumpText": "You run by yourself. Tap jump to hop, hold it to jump higher.",
  "HelpDoubleJumpTitle": "Double jump",
  "HelpDoubleJumpText": "Press jump again in the air for a second jump. Touching a wall gives both back.",
  "HelpSwitchTitle": "Switch colour",
  "HelpSwitchText": "Switch between red and blue. Red stripes and blue dots kill the other colour; grey is always safe.",
  "HelpColorWindowTitle": "Last-moment switch",
  "HelpColorWindowText": "Landed on the other colour? Switch within a split second and you live.",
  "HelpCheckpointsTitle": "Checkpoints",
  "HelpCheckpointsText": "Run through a flag: if you fall, you start again there and the clock keeps running.",
  "HelpPickupsTitle": "Pickups",
  "HelpPickupsText": "Collect coins and crystals. Bolts, skates and hourglasses speed you up or slow time.",
  "HelpObjectivesTitle": "Objectives",
  "HelpObjectivesText": "All coins, all crystals, no switch, the extra star: each one earns a tessil and opens new levels."
 }
}
