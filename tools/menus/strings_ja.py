STRINGS = {
 "menus": {
  "GameTitle": "Dichroma",
  "MainMenuSubtitle": "走れ。跳べ。色を変えろ。",
  "MainMenuStart": "プレイ",
  "MainMenuSettings": "設定",
  "MainMenuExit": "終了",
  "MenuBack": "戻る",
  "HintTitle": "プレイ前のヒント",
  "HintSpeedUpPickupsTitle": "ブースト",
  "HintSpeedUpPickupsText": "目標を達成していくと、稲妻・スケート・砂時計が現れます。通り抜けるだけでOK。稲妻は一気に加速、スケートは滑走、砂時計は時間をゆっくりにします。",
  "HintLateColorSwitchTitle": "ギリギリで色を変えよう",
  "HintLateColorSwitchText": "違う色に着地しても、まだ一瞬だけ色を変える猶予があります。ギリギリで変えると、ちょっとした加速ももらえます。",
  "HintOk": "わかった"
 },
 "settings": {
  "SettingsTitle": "設定",
  "SettingsMusic": "音楽",
  "SettingsSound": "効果音",
  "SettingsFlipControls": "操作を入れ替え",
  "SettingsFlipControlsDetail": "ジャンプと色変えのボタンを入れ替えます。",
  "SettingsLanguage": "言語",
  "SettingsHelp": "遊び方",
  "SettingsCredits": "クレジット",
  "SettingsResetProgress": "進行状況をリセット",
  "SettingsResetDialogTitle": "すべての進行状況をリセットしますか？",
  "SettingsResetDialogMessage": "すべてのレベル、タイム、メダル、目標、そして実績が消去されます。元に戻すことはできません。",
  "SettingsResetCancel": "やめる",
  "SettingsResetConfirm": "消去する"
 },
 "credits": {
  "CreditsTitle": "<size=56><b>Dichroma</b></size>",
  "CreditsMain": "制作",
  "CreditsVerySpecialThanksTo": "心からの感謝を",
  "CreditsSpecialThanksTo": "使用ソフトウェア",
  "CreditsLocalization": "翻訳",
  "CreditsBetatesters": "ベータテスター",
  "CreditsFont": "フォント"
 },
 "help": {
  "HelpTitle": "遊び方",
  "HelpJumpTitle": "ジャンプ",
  "HelpJumpText": "キャラクターは自動で走ります。軽く押すと小ジャンプ、長押しで高くジャンプ。",
  "HelpDoubleJumpTitle": "二段ジャンプ",
  "HelpDoubleJumpText": "空中でもう一度押すと二段ジャンプ。壁に触れると両方とも回復します。",
  "HelpSwitchTitle": "色を変える",
  "HelpSwitchText": "赤と青を切り替えよう。赤いストライプと青いドットは反対の色には命取り。グレーはいつでも安全です。",
  "HelpColorWindowTitle": "ギリギリの色変え",
  "HelpColorWindowText": "反対の色に着地しても、一瞬で色を変えればセーフ。",
  "HelpCheckpointsTitle": "チェックポイント",
  "HelpCheckpointsText": "旗を通過しよう。落ちてもそこから再開でき、タイマーは止まりません。",
  "HelpPickupsTitle": "アイテム",
  "HelpPickupsText": "コインとクリスタルを集めよう。稲妻・スケート・砂時計で加速したり、時間を遅くしたりできます。",
  "HelpObjectivesTitle": "目標",
  "HelpObjectivesText": "コイン全部、クリスタル全部、色変えなし、エクストラスター。達成するごとにテッシルを獲得し、新しいレベルが開きます。"
 }
}
