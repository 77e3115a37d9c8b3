STRINGS = {
 "menus": {
  "GameTitle": "Dichroma",
  "MainMenuSubtitle": "奔跑。跳跃。切换颜色。",
  "MainMenuStart": "开始游戏",
  "MainMenuSettings": "设置",
  "MainMenuExit": "退出",
  "MenuBack": "返回",
  "HintTitle": "开始前的小提示",
  "HintSpeedUpPickupsTitle": "加速道具",
  "HintSpeedUpPickupsText": "完成目标后，闪电、滑板和沙漏会陆续出现。直接跑过去就能拾取：闪电让你瞬间加速，滑板让你一路滑行，沙漏让时间变慢。",
  "HintLateColorSwitchTitle": "在最后一刻切换",
  "HintLateColorSwitchText": "落在了错误的颜色上？你还有一瞬间可以切换。这样的极限切换还会给你一点额外加速。",
  "HintOk": "知道了"
 },
 "settings": {
  "SettingsTitle": "设置",
  "SettingsMusic": "音乐",
  "SettingsSound": "音效",
  "SettingsFlipControls": "交换按键",
  "SettingsFlipControlsDetail": "交换跳跃键和变色键。",
  "SettingsLanguage": "语言",
  "SettingsHelp": "玩法说明",
  "SettingsCredits": "制作人员",
  "SettingsResetProgress": "重置进度",
  "SettingsResetDialogTitle": "要重置全部进度吗？",
  "SettingsResetDialogMessage": "所有关卡、时间、奖牌和目标都会被清除，成就也一样。此操作无法撤销。",
  "SettingsResetCancel": "保留",
  "SettingsResetConfirm": "清除"
 },
 "credits": {
  "CreditsTitle": "<size=56><b>Dichroma</b></size>",
  "CreditsMain": "制作",
  "CreditsVerySpecialThanksTo": "特别鸣谢",
  "CreditsSpecialThanksTo": "使用的开源软件",
  "CreditsLocalization": "翻译",
  "CreditsBetatesters": "测试玩家",
  "CreditsFont": "字体"
 },
 "help": {
  "HelpTitle": "玩法说明",
  "HelpJumpTitle": "跳跃",
  "HelpJumpText": "角色会自动奔跑。轻按小跳，按住跳得更高。",
  "HelpDoubleJumpTitle": "二段跳",
  "HelpDoubleJumpText": "在空中再按一次可以二段跳。碰到墙壁后两次跳跃都会恢复。",
  "HelpSwitchTitle": "切换颜色",
  "HelpSwitchText": "在红色和蓝色之间切换。红色条纹和蓝色圆点对另一种颜色是致命的；灰色永远安全。",
  "HelpColorWindowTitle": "极限切换",
  "HelpColorWindowText": "落在另一种颜色上？在一瞬间内切换就能活下来。",
  "HelpCheckpointsTitle": "检查点",
  "HelpCheckpointsText": "穿过旗帜：摔落后会从那里继续，计时不会停止。",
  "HelpPickupsTitle": "道具",
  "HelpPickupsText": "收集金币和水晶。闪电、滑板和沙漏能让你加速或让时间变慢。",
  "HelpObjectivesTitle": "目标",
  "HelpObjectivesText": "全部金币、全部水晶、不切换颜色、额外星星：每完成一项获得一个泰西尔，并解锁新关卡。"
 }
}
