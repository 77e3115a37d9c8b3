STRINGS = {
 "menus": {
  "GameTitle": "Dichroma",
  "MainMenuSubtitle": "Беги. Прыгай. Меняй цвет.",
  "MainMenuStart": "Играть",
  "MainMenuSettings": "Настройки",
  "MainMenuExit": "Выход",
  "MenuBack": "Назад",
  "HintTitle": "Совет перед игрой",
  "HintSpeedUpPickupsTitle": "Ускорения",
  "HintSpeedUpPickupsText": "Молнии, коньки и песочные часы появляются по мере выполнения заданий. Просто пробеги через них: молния даёт рывок, коньки позволяют скользить, а песочные часы замедляют время.",
  "HintLateColorSwitchTitle": "Меняй цвет в последний момент",
  "HintLateColorSwitchText": "Приземлился не на тот цвет? У тебя ещё есть доля секунды, чтобы сменить его. А за такую позднюю смену ты даже получишь небольшой толчок.",
  "HintOk": "Понятно"
 },
 "settings": {
  "SettingsTitle": "Настройки",
  "SettingsMusic": "Музыка",
  "SettingsSound": "Звуковые эффекты",
  "SettingsFlipControls": "Поменять кнопки",
  "SettingsFlipControlsDetail": "Меняет местами кнопки прыжка и смены цвета.",
  "SettingsLanguage": "Язык",
  "SettingsHelp": "Как играть",
  "SettingsCredits": "Авторы",
  "SettingsResetProgress": "Сбросить прогресс",
  "SettingsResetDialogTitle": "Сбросить весь прогресс?",
  "SettingsResetDialogMessage": "Все уровни, время, медали и задания будут удалены вместе с достижениями. Отменить это нельзя.",
  "SettingsResetCancel": "Оставить",
  "SettingsResetConfirm": "Удалить"
 },
 "credits": {
  "CreditsTitle": "<size=56><b>Dichroma</b></size>",
  "CreditsMain": "Создатели",
  "CreditsVerySpecialThanksTo": "Огромное спасибо",
  "CreditsSpecialThanksTo": "Сделано с помощью",
  "CreditsLocalization": "Переводы",
  "CreditsBetatesters": "Бета-тестеры",
  "CreditsFont": "Шрифты"
 },
 "help": {
  "HelpTitle": "Как играть",
  "HelpJumpTitle": "Прыжок",
  "HelpJumpText": "Ты бежишь сам. Коротко нажми для прыжка, удерживай, чтобы прыгнуть выше.",
  "HelpDoubleJumpTitle": "Двойной прыжок",
  "HelpDoubleJumpText": "Нажми ещё раз в воздухе для второго прыжка. Касание стены возвращает оба.",
  "HelpSwitchTitle": "Смена цвета",
  "HelpSwitchText": "Переключайся между красным и синим. Красные полосы и синие точки смертельны для другого цвета; серый всегда безопасен.",
  "HelpColorWindowTitle": "Смена в последний миг",
  "HelpColorWindowText": "Приземлился на другой цвет? Смени свой за долю секунды — и ты спасён.",
  "HelpCheckpointsTitle": "Контрольные точки",
  "HelpCheckpointsText": "Пробеги через флаг: если упадёшь, продолжишь оттуда, а таймер не остановится.",
  "HelpPickupsTitle": "Предметы",
  "HelpPickupsText": "Собирай монеты и кристаллы. Молнии, коньки и песочные часы ускоряют тебя или замедляют время.",
  "HelpObjectivesTitle": "Задания",
  "HelpObjectivesText": "Все монеты, все кристаллы, без смены цвета, дополнительная звезда: каждое задание даёт тессил и открывает новые уровни."
 }
}
