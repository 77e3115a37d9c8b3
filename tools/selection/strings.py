#!/usr/bin/env python3
"""Writes the selection screens' string tables in the ten languages:

  content/strings/LANG/selection.json   the world and level selection screens' own texts
  content/strings/LANG/levels.json      "LevelName" + LevelID for every level

Placeholders: {0} and {1} are numbers or names filled in by the screens; keep them.

    python3 tools/selection/strings.py          # from the repository's folder
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LANGS = ["EN", "DE", "FR", "ES", "IT", "PT", "RU", "JA", "ZH", "AR"]

# key: texts in the order of LANGS
SELECTION = {
    "SelectionChooseWorld": ["Choose a world", "Wähle eine Welt", "Choisis un monde", "Elige un mundo", "Scegli un mondo",
                             "Escolha um mundo", "Выбери мир", "ワールドを選ぼう", "选择世界", "اختر عالمًا"],
    "SelectionWorldName0": ["Ocean", "Ozean", "Océan", "Océano", "Oceano", "Oceano", "Океан", "オーシャン", "海洋", "المحيط"],
    "SelectionWorldName1": ["Greenwood", "Grünwald", "Bois-Vert", "Bosque Verde", "Boscoverde", "Bosque Verde", "Зелёный лес",
                   "グリーンウッド", "绿林", "الغابة الخضراء"],
    "SelectionWorldName2": ["Jungle", "Dschungel", "Jungle", "Selva", "Giungla", "Selva", "Джунгли", "ジャングル", "丛林", "الأدغال"],
    "SelectionWorldName3": ["Halloween", "Halloween", "Halloween", "Halloween", "Halloween", "Halloween", "Хэллоуин", "ハロウィン",
                   "万圣夜", "الهالوين"],
    "SelectionWorldProgress": ["{0} / {1} levels", "{0} / {1} Level", "{0} / {1} niveaux", "{0} / {1} niveles",
                               "{0} / {1} livelli", "{0} / {1} fases", "Уровни: {0} / {1}", "{0} / {1} レベル",
                               "{0} / {1} 关", "المراحل: {0} / {1}"],
    "SelectionUnlockWorld": ["Finish the last level of {0} to open this world.",
                             "Schließe das letzte Level von {0} ab, um diese Welt zu öffnen.",
                             "Termine le dernier niveau de {0} pour ouvrir ce monde.",
                             "Completa el último nivel de {0} para abrir este mundo.",
                             "Completa l'ultimo livello di {0} per sbloccare questo mondo.",
                             "Termine a última fase de {0} para abrir este mundo.",
                             "Пройди последний уровень мира «{0}», чтобы открыть этот мир.",
                             "{0}の最後のレベルをクリアすると、このワールドが開きます。",
                             "通关{0}的最后一关即可开启这个世界。",
                             "أنهِ المرحلة الأخيرة من {0} لفتح هذا العالم."],
    "SelectionUnlockOneLevel": ["Finish 1 more level of this world.", "Schließe noch 1 Level dieser Welt ab.",
                                "Termine encore 1 niveau de ce monde.", "Completa 1 nivel más de este mundo.",
                                "Completa ancora 1 livello di questo mondo.", "Termine mais 1 fase deste mundo.",
                                "Пройди ещё 1 уровень этого мира.", "このワールドのレベルをあと1つクリアしよう。",
                                "再通关本世界的 1 个关卡。", "أنهِ مرحلة واحدة أخرى من هذا العالم."],
    "SelectionUnlockLevels": ["Finish {0} more levels of this world.", "Schließe noch {0} Level dieser Welt ab.",
                              "Termine encore {0} niveaux de ce monde.", "Completa {0} niveles más de este mundo.",
                              "Completa ancora {0} livelli di questo mondo.", "Termine mais {0} fases deste mundo.",
                              "Пройди ещё несколько уровней этого мира: {0}.", "このワールドのレベルをあと{0}つクリアしよう。",
                              "再通关本世界的 {0} 个关卡。", "أنهِ {0} مراحل أخرى من هذا العالم."],
    "SelectionUnlockOneTessil": ["Collect 1 more tessil.", "Sammle noch 1 Tessil.", "Récolte encore 1 tessil.",
                                 "Consigue 1 tessil más.", "Raccogli ancora 1 tessil.", "Consiga mais 1 tessil.",
                                 "Собери ещё 1 тессил.", "テッシルをあと1個集めよう。", "再收集 1 个泰西尔。",
                                 "اجمع تيسيلًا واحدًا آخر."],
    "SelectionUnlockTessils": ["Collect {0} more tessils.", "Sammle noch {0} Tessils.", "Récolte encore {0} tessils.",
                               "Consigue {0} tessils más.", "Raccogli ancora {0} tessil.", "Consiga mais {0} tessils.",
                               "Собери ещё несколько тессилов: {0}.", "テッシルをあと{0}個集めよう。", "再收集 {0} 个泰西尔。",
                               "اجمع {0} تيسيلات أخرى."],
    "SelectionTessilsNeeded": ["tessils to open", "Tessils zum Öffnen", "tessils pour l'ouvrir", "tessils para abrirlo",
                               "tessil per sbloccarlo", "tessils para abrir", "тессилов для открытия", "開放に必要なテッシル",
                               "开启所需泰西尔", "تيسيلات للفتح"],
    "SelectionPlay": ["best run so far", "dein bester Lauf", "ta meilleure course", "tu mejor carrera", "la tua corsa migliore",
                      "sua melhor corrida", "лучший забег", "これまでの最高記録", "目前最佳进度", "أفضل محاولة حتى الآن"],
    "SelectionBestTime": ["best time", "Bestzeit", "meilleur temps", "mejor tiempo", "miglior tempo", "melhor tempo",
                          "лучшее время", "ベストタイム", "最佳时间", "أفضل وقت"],
    "SelectionTutorial": ["Tutorial", "Tutorial", "Tutoriel", "Tutorial", "Tutorial", "Tutorial", "Обучение",
                          "チュートリアル", "教程", "تدريب"],
    "SelectionTutorialDone": ["Tutorial complete", "Tutorial geschafft", "Tutoriel terminé", "Tutorial completado",
                              "Tutorial completato", "Tutorial concluído", "Обучение пройдено", "チュートリアル完了",
                              "教程已完成", "اكتمل التدريب"],
    "SelectionTessilsTitle": ["Tessils", "Tessils", "Tessils", "Tessils", "Tessil", "Tessils", "Тессилы", "テッシル",
                              "泰西尔", "التيسيلات"],
    "SelectionTessilsMessage": [
        "Each objective you complete in a level earns a tessil: all the coins, all the crystals, no colour switch, and the extra star. Tessils open new levels.",
        "Jedes geschaffte Ziel eines Levels bringt dir ein Tessil: alle Münzen, alle Kristalle, kein Farbwechsel und der Extrastern. Tessils öffnen neue Level.",
        "Chaque objectif réussi dans un niveau te rapporte un tessil : toutes les pièces, tous les cristaux, aucun changement de couleur et l'étoile bonus. Les tessils ouvrent de nouveaux niveaux.",
        "Cada objetivo que completas en un nivel te da un tessil: todas las monedas, todos los cristales, sin cambiar de color y la estrella extra. Los tessils abren niveles nuevos.",
        "Ogni obiettivo completato in un livello ti fa guadagnare un tessil: tutte le monete, tutti i cristalli, nessun cambio di colore e la stella extra. I tessil sbloccano nuovi livelli.",
        "Cada objetivo que você completa numa fase vale um tessil: todas as moedas, todos os cristais, nenhuma troca de cor e a estrela extra. Os tessils liberam novas fases.",
        "За каждую выполненную цель уровня ты получаешь тессил: все монеты, все кристаллы, ни одной смены цвета и дополнительная звезда. Тессилы открывают новые уровни.",
        "レベルの目標を1つ達成するごとにテッシルが1個もらえます。コインを全部、クリスタルを全部、色を変えずにクリア、そしてエクストラスター。テッシルで新しいレベルが開きます。",
        "每完成关卡中的一个目标就能获得一个泰西尔：收集全部金币、收集全部水晶、全程不换色、拿到额外之星。泰西尔可以开启新关卡。",
        "كل هدف تحققه في مرحلة يمنحك تيسيلًا: جمع كل العملات، جمع كل البلورات، عدم تغيير اللون، والنجمة الإضافية. التيسيلات تفتح مراحل جديدة."],
    "SelectionNeedTessilsTitle": ["More tessils needed", "Mehr Tessils nötig", "Il faut plus de tessils",
                                  "Necesitas más tessils", "Servono più tessil", "Faltam tessils", "Нужно больше тессилов",
                                  "テッシルが足りません", "泰西尔不足", "تحتاج إلى مزيد من التيسيلات"],
    "SelectionNeedTessilsMessage": [
        "Complete more objectives in the levels you have opened to reach this one.",
        "Schaffe mehr Ziele in den offenen Leveln, um dieses zu erreichen.",
        "Réussis plus d'objectifs dans les niveaux déjà ouverts pour atteindre celui-ci.",
        "Completa más objetivos en los niveles abiertos para llegar a este.",
        "Completa più obiettivi nei livelli già sbloccati per arrivare a questo.",
        "Complete mais objetivos nas fases já abertas para chegar a esta.",
        "Выполни больше целей в открытых уровнях, чтобы добраться до этого.",
        "開いているレベルで目標をもっと達成すると、このレベルに挑戦できます。",
        "在已开启的关卡中完成更多目标，即可挑战这一关。",
        "حقق مزيدًا من الأهداف في المراحل المفتوحة للوصول إلى هذه المرحلة."],
    "SelectionUnlockTitle": ["Unlocked!", "Freigeschaltet!", "Débloqué !", "¡Desbloqueado!", "Sbloccato!", "Liberado!",
                             "Открыто!", "アンロック！", "已解锁！", "تم الفتح!"],
    "SelectionUnlockMessage": ["A new level is open. Give it a run!", "Ein neues Level ist offen. Probier es aus!",
                               "Un nouveau niveau est ouvert. Lance-toi !", "Hay un nivel nuevo abierto. ¡A por él!",
                               "Un nuovo livello è sbloccato. Provalo!", "Uma nova fase foi liberada. Bora correr!",
                               "Открыт новый уровень. Вперёд!", "新しいレベルが開きました。走ってみよう！",
                               "新关卡已开启，快去跑一跑吧！", "مرحلة جديدة مفتوحة. جرّبها!"],
    "SelectionOk": ["OK", "OK", "OK", "Vale", "OK", "OK", "ОК", "OK", "好的", "حسنًا"],
    "SelectionLevelControls": [
        "← →  choose a level   ·   Enter / A  play   ·   Esc / B  back",
        "← →  Level wählen   ·   Enter / A  spielen   ·   Esc / B  zurück",
        "← →  choisir un niveau   ·   Entrée / A  jouer   ·   Échap / B  retour",
        "← →  elegir nivel   ·   Intro / A  jugar   ·   Esc / B  volver",
        "← →  scegli un livello   ·   Invio / A  gioca   ·   Esc / B  indietro",
        "← →  escolher fase   ·   Enter / A  jogar   ·   Esc / B  voltar",
        "← →  выбор уровня   ·   Enter / A  играть   ·   Esc / B  назад",
        "← →  レベルを選ぶ   ·   Enter / A  プレイ   ·   Esc / B  戻る",
        "← →  选择关卡   ·   Enter / A  开始   ·   Esc / B  返回",
        "← →  اختر مرحلة   ·   Enter / A  العب   ·   Esc / B  رجوع"],
    "SelectionWorldControls": [
        "← →  choose a world   ·   Enter / A  open   ·   Esc / B  back",
        "← →  Welt wählen   ·   Enter / A  öffnen   ·   Esc / B  zurück",
        "← →  choisir un monde   ·   Entrée / A  ouvrir   ·   Échap / B  retour",
        "← →  elegir mundo   ·   Intro / A  abrir   ·   Esc / B  volver",
        "← →  scegli un mondo   ·   Invio / A  apri   ·   Esc / B  indietro",
        "← →  escolher mundo   ·   Enter / A  abrir   ·   Esc / B  voltar",
        "← →  выбор мира   ·   Enter / A  открыть   ·   Esc / B  назад",
        "← →  ワールドを選ぶ   ·   Enter / A  開く   ·   Esc / B  戻る",
        "← →  选择世界   ·   Enter / A  进入   ·   Esc / B  返回",
        "← →  اختر عالمًا   ·   Enter / A  افتح   ·   Esc / B  رجوع"],
}

# LevelID: texts in the order of LANGS
LEVELS = {
    "Ocean01": ["First Steps", "Erste Schritte", "Premiers pas", "Primeros pasos", "Primi passi", "Primeiros passos", "Первые шаги", "はじめの一歩", "初出茅庐", "الخطوات الأولى"],
    "Ocean02": ["Double Jump", "Doppelsprung", "Double saut", "Doble salto", "Doppio salto", "Pulo duplo", "Двойной прыжок", "二段ジャンプ", "二段跳", "القفزة المزدوجة"],
    "Ocean03": ["Red and Blue", "Rot und Blau", "Rouge et bleu", "Rojo y azul", "Rosso e blu", "Vermelho e azul", "Красный и синий", "赤と青", "红与蓝", "أحمر وأزرق"],
    "Ocean04": ["Quick Switch", "Schneller Wechsel", "Changement éclair", "Cambio rápido", "Cambio lampo", "Troca rápida", "Быстрая смена", "素早く切り替え", "快速换色", "تبديل سريع"],
    "Ocean05": ["Changing Tides", "Gezeitenwechsel", "Marées changeantes", "Mareas cambiantes", "Maree mutevoli", "Marés que mudam", "Смена прилива", "移りゆく潮", "潮起潮落", "مدّ وجزر"],
    "Ocean06": ["Safe Harbour", "Sicherer Hafen", "Port d'attache", "Puerto seguro", "Porto sicuro", "Porto seguro", "Тихая гавань", "安らぎの港", "避风港", "المرفأ الآمن"],
    "Ocean07": ["Coin Reef", "Münzriff", "Récif aux pièces", "Arrecife de monedas", "Scogliera delle monete", "Recife das moedas", "Монетный риф", "コインの岩礁", "金币礁", "شعاب العملات"],
    "Ocean08": ["Tailwind", "Rückenwind", "Vent arrière", "Viento a favor", "Vento in poppa", "Vento a favor", "Попутный ветер", "追い風", "顺风", "ريح مواتية"],
    "Ocean09": ["Still Waters", "Stille Wasser", "Eaux calmes", "Aguas tranquilas", "Acque calme", "Águas calmas", "Тихие воды", "静かな水面", "静水", "مياه هادئة"],
    "Ocean10": ["Sea Stacks", "Brandungspfeiler", "Aiguilles de mer", "Farallones", "Faraglioni", "Rochedos do mar", "Морские скалы", "海の岩柱", "海蚀柱", "صخور البحر"],
    "Green01": ["Lakeside Lessons", "Unterricht am See", "Leçons au bord du lac", "Lecciones junto al lago", "Lezioni in riva al lago", "Lições à beira do lago", "Уроки у озера", "湖畔のレッスン", "湖畔课堂", "دروس عند البحيرة"],
    "Green02": ["Pine Path", "Kiefernpfad", "Sentier des pins", "Senda de los pinos", "Sentiero dei pini", "Trilha dos pinheiros", "Сосновая тропа", "松の小道", "松林小径", "درب الصنوبر"],
    "Green03": ["Oak Steps", "Eichenstufen", "Marches du chêne", "Escalones de roble", "Gradini di quercia", "Degraus de carvalho", "Дубовые ступени", "オークの段差", "橡木台阶", "درجات البلوط"],
    "Green04": ["Meadow Run", "Wiesenlauf", "Course des prés", "Carrera en la pradera", "Corsa nei prati", "Corrida no prado", "Бег по лугу", "草原ダッシュ", "草地疾跑", "ركض في المرج"],
    "Green05": ["Rolling Hills", "Sanfte Hügel", "Collines ondulantes", "Colinas onduladas", "Colline ondulate", "Colinas ondulantes", "Холмистая гряда", "なだらかな丘", "起伏山丘", "تلال متموجة"],
    "Green06": ["Swinging Lifts", "Schaukelnde Lifte", "Nacelles oscillantes", "Plataformas columpio", "Piattaforme a pendolo", "Elevadores balançantes", "Качели-подъёмники", "揺れるリフト", "摇摆升降台", "مصاعد متأرجحة"],
    "Green07": ["Forest Edge", "Waldrand", "Orée du bois", "Linde del bosque", "Limitare del bosco", "Orla da floresta", "Опушка", "森のはずれ", "林边", "حافة الغابة"],
    "Green08": ["The Long Way Round", "Der lange Umweg", "Le grand détour", "El camino largo", "Il giro lungo", "O caminho mais longo", "Долгий путь", "遠回りの道", "绕远路", "الطريق الطويل"],
    "Green09": ["Morning Mist", "Morgennebel", "Brume matinale", "Niebla matinal", "Nebbia del mattino", "Névoa da manhã", "Утренний туман", "朝もや", "晨雾", "ضباب الصباح"],
    "Green10": ["Lake Crossing", "Über den See", "Traversée du lac", "Cruce del lago", "Traversata del lago", "Travessia do lago", "Через озеро", "湖を渡れ", "横渡湖泊", "عبور البحيرة"],
    "Jungle01": ["Into the Canopy", "Ins Blätterdach", "Sous la canopée", "Bajo el dosel", "Sotto la volta verde", "Rumo à copa", "Под пологом леса", "樹冠の中へ", "深入树冠", "نحو الظلة"],
    "Jungle02": ["Quick Vines", "Flinke Ranken", "Lianes express", "Lianas veloces", "Liane veloci", "Cipós ligeiros", "Быстрые лианы", "すばやいツタ", "疾藤", "كروم سريعة"],
    "Jungle03": ["Temple Gate", "Tempeltor", "Porte du temple", "Puerta del templo", "Porta del tempio", "Portão do templo", "Врата храма", "神殿の門", "神殿之门", "بوابة المعبد"],
    "Jungle04": ["Swamp Sprint", "Sumpfsprint", "Sprint dans le marais", "Sprint en el pantano", "Scatto nella palude", "Disparada no pântano", "Рывок по болоту", "沼地スプリント", "沼泽冲刺", "عدو في المستنقع"],
    "Jungle05": ["Hanging Gardens", "Hängende Gärten", "Jardins suspendus", "Jardines colgantes", "Giardini pensili", "Jardins suspensos", "Висячие сады", "空中庭園", "空中花园", "الحدائق المعلقة"],
    "Jungle06": ["Palm Hop", "Palmenhüpfer", "Saute-palmier", "Salto de palmeras", "Salti tra le palme", "Pulo nas palmeiras", "Прыжки по пальмам", "ヤシ渡り", "棕榈跳跃", "قفز بين النخيل"],
    "Jungle07": ["Lost Ruins", "Vergessene Ruinen", "Ruines oubliées", "Ruinas perdidas", "Rovine perdute", "Ruínas perdidas", "Затерянные руины", "失われた遺跡", "失落遗迹", "الأطلال المنسية"],
    "Jungle08": ["Monsoon", "Monsun", "Mousson", "Monzón", "Monsone", "Monção", "Муссон", "モンスーン", "季风", "الرياح الموسمية"],
    "Jungle09": ["Idol Run", "Götzenlauf", "La course à l'idole", "La carrera del ídolo", "Corsa all'idolo", "Corrida do ídolo", "Бег за идолом", "秘宝ラン", "神像狂奔", "سباق التمثال"],
    "Jungle10": ["Deep Green", "Tiefgrün", "Vert profond", "Verde profundo", "Verde profondo", "Verde profundo", "Глубокая зелень", "深緑", "深绿", "الخضرة العميقة"],
    "Jungle11": ["Heart of the Temple", "Herz des Tempels", "Cœur du temple", "Corazón del templo", "Cuore del tempio", "Coração do templo", "Сердце храма", "神殿の心臓部", "神殿之心", "قلب المعبد"],
    "Halloween01": ["Dusk", "Dämmerung", "Crépuscule", "Anochecer", "Crepuscolo", "Crepúsculo", "Сумерки", "たそがれ", "黄昏", "الغسق"],
    "Halloween02": ["Lantern Lane", "Laternengasse", "Allée des lanternes", "Callejón de faroles", "Vicolo delle lanterne", "Beco das lanternas", "Фонарный переулок", "ランタン通り", "灯笼巷", "زقاق الفوانيس"],
    "Halloween03": ["Gravestones", "Grabsteine", "Pierres tombales", "Lápidas", "Lapidi", "Lápides", "Надгробия", "墓石の丘", "墓碑", "شواهد القبور"],
    "Halloween04": ["Dead Wood", "Totholz", "Bois mort", "Madera muerta", "Legno morto", "Mata morta", "Мёртвый лес", "枯れ木の森", "枯木林", "الخشب الميت"],
    "Halloween05": ["Witching Hour", "Geisterstunde", "L'heure des sorcières", "La hora bruja", "L'ora delle streghe", "Hora das bruxas", "Колдовской час", "魔の刻", "午夜魔时", "ساعة السحر"],
    "Halloween06": ["Hollow Hill", "Hohler Hügel", "La colline creuse", "La colina hueca", "La collina cava", "Colina oca", "Полый холм", "うつろな丘", "空心丘", "التل الأجوف"],
    "Halloween07": ["Pumpkin Patch", "Kürbisfeld", "Le champ de citrouilles", "El huerto de calabazas", "Il campo di zucche", "Canteiro de abóboras", "Тыквенное поле", "かぼちゃ畑", "南瓜田", "حقل اليقطين"],
    "Halloween08": ["Will-o'-the-Wisp", "Irrlicht", "Feu follet", "Fuego fatuo", "Fuoco fatuo", "Fogo-fátuo", "Блуждающий огонёк", "鬼火", "鬼火", "ضوء المستنقع"],
    "Halloween09": ["Short Night", "Kurze Nacht", "Nuit courte", "Noche corta", "Notte breve", "Noite curta", "Короткая ночь", "短い夜", "短夜", "ليلة قصيرة"],
    "Halloween10": ["Crypt Run", "Gruftlauf", "Course dans la crypte", "Carrera en la cripta", "Corsa nella cripta", "Corrida na cripta", "Бег по склепу", "地下墓所ラン", "墓穴狂奔", "سباق السرداب"],
    "Halloween11": ["Full Moon", "Vollmond", "Pleine lune", "Luna llena", "Luna piena", "Lua cheia", "Полнолуние", "満月", "满月", "البدر"],
    "Halloween12": ["Last Light", "Letztes Licht", "Dernière lueur", "Última luz", "Ultima luce", "Última luz", "Последний свет", "最後の光", "最后的光", "الضوء الأخير"],
}


def write(lang, area, table):
    folder = os.path.join(ROOT, "content", "strings", lang)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, area + ".json"), "w", encoding="utf-8") as f:
        json.dump(table, f, ensure_ascii=False, indent=1, sort_keys=False)
        f.write("\n")


if __name__ == "__main__":
    for key, texts in list(SELECTION.items()) + list(LEVELS.items()):
        assert len(texts) == len(LANGS), key
    for i, lang in enumerate(LANGS):
        write(lang, "selection", {k: v[i] for k, v in SELECTION.items()})
        write(lang, "levels", {"LevelName" + k: v[i] for k, v in LEVELS.items()})
