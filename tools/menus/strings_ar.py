STRINGS = {
 "menus": {
  "GameTitle": "Dichroma",
  "MainMenuSubtitle": "اركض. اقفز. بدّل اللون.",
  "MainMenuStart": "العب",
  "MainMenuSettings": "الإعدادات",
  "MainMenuExit": "خروج",
  "MenuBack": "رجوع",
  "HintTitle": "نصيحة قبل أن تبدأ",
  "HintSpeedUpPickupsTitle": "المعززات",
  "HintSpeedUpPickupsText": "تظهر البروق والزلاجات والساعات الرملية كلما أنجزت أهدافًا. مُرّ عبرها فقط: البرق يمنحك اندفاعة سرعة، والزلاجات تجعلك تنزلق، والساعة الرملية تُبطئ الزمن.",
  "HintLateColorSwitchTitle": "بدّل في اللحظة الأخيرة",
  "HintLateColorSwitchText": "هبطت على اللون الخطأ؟ ما زال لديك جزء من الثانية لتبدّل. والتبديل المتأخر هكذا يمنحك دفعة صغيرة أيضًا.",
  "HintOk": "فهمت"
 },
 "settings": {
  "SettingsTitle": "الإعدادات",
  "SettingsMusic": "الموسيقى",
  "SettingsSound": "المؤثرات الصوتية",
  "SettingsFlipControls": "تبديل أزرار التحكم",
  "SettingsFlipControlsDetail": "يبدّل بين زر القفز وزر تغيير اللون.",
  "SettingsLanguage": "اللغة",
  "SettingsHelp": "طريقة اللعب",
  "SettingsCredits": "فريق العمل",
  "SettingsResetProgress": "مسح التقدم",
  "SettingsResetDialogTitle": "هل تريد مسح كل التقدم؟",
  "SettingsResetDialogMessage": "ستُحذف كل المراحل والأوقات والميداليات والأهداف، وكذلك إنجازاتك. لا يمكن التراجع عن ذلك.",
  "SettingsResetCancel": "احتفظ به",
  "SettingsResetConfirm": "امسح"
 },
 "credits": {
  "CreditsTitle": "<size=56><b>Dichroma</b></size>",
  "CreditsMain": "من صنع",
  "CreditsVerySpecialThanksTo": "شكر خاص جدًا إلى",
  "CreditsSpecialThanksTo": "صُنعت باستخدام",
  "CreditsLocalization": "الترجمة",
  "CreditsBetatesters": "المختبرون",
  "CreditsFont": "الخطوط"
 },
 "help": {
  "HelpTitle": "طريقة اللعب",
  "HelpJumpTitle": "القفز",
  "HelpJumpText": "تركض الشخصية وحدها. اضغط ضغطة قصيرة لقفزة صغيرة، واضغط مطولًا لتقفز أعلى.",
  "HelpDoubleJumpTitle": "القفزة المزدوجة",
  "HelpDoubleJumpText": "اضغط مرة أخرى في الهواء لقفزة ثانية. لمس الجدار يعيد لك القفزتين.",
  "HelpSwitchTitle": "تغيير اللون",
  "HelpSwitchText": "بدّل بين الأحمر والأزرق. الخطوط الحمراء والنقاط الزرقاء قاتلة للون الآخر، أما الرمادي فآمن دائمًا.",
  "HelpColorWindowTitle": "تبديل اللحظة الأخيرة",
  "HelpColorWindowText": "هبطت على اللون الآخر؟ بدّل خلال جزء من الثانية وستنجو.",
  "HelpCheckpointsTitle": "نقاط التفتيش",
  "HelpCheckpointsText": "اعبر الراية: إن سقطت تعود من عندها ويواصل المؤقت العد.",
  "HelpPickupsTitle": "المقتنيات",
  "HelpPickupsText": "اجمع العملات والبلورات. البروق والزلاجات والساعات الرملية تسرّعك أو تبطئ الزمن.",
  "HelpObjectivesTitle": "الأهداف",
  "HelpObjectivesText": "كل العملات، كل البلورات، بلا تبديل، النجمة الإضافية: كل هدف يمنحك تيسيلًا ويفتح مراحل جديدة."
 }
}
