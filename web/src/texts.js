// Every text the page shows around the game, in Japanese and in English, and the choice of one.
// The game's own screen is the game's and stays as it is.
//
// A text is a string, a list (of paragraphs, of keys and what they do), or a function of what it
// tells (names, a reason) giving one.  The document's texts are named by attributes in index.html: data-text (the element's text),
// data-text-title, data-text-label (aria-label); language.js fills them in.

export const LANGUAGES = ['ja', 'en'];
export const DEFAULT_LANGUAGE = 'en';

const JAPANESE = {
    title: 'ヌエラタ',
    description: 'カードの句をつなぎ言葉で結んで文を作り、作品として保存する言葉のカードゲーム。',
    screen: 'ヌエラタ：ゲーム画面（キーボードで操作）',
    padLabel: 'ゲームのキー',
    up: '上',
    down: '下',
    left: '左',
    right: '右',
    studio: 'デッキ工房',
    studioTitle: 'デッキを書き、その指摘と、ゲームが配るとおりの札を見ます',
    addDecks: 'デッキを追加',
    addDecksTitle: '自分のカードデータ（.dat、シフトJIS）を追加します',
    downloadWorks: '作品をダウンロード',
    downloadWorksTitle: 'ゲームが保存したままの rata.txt',
    viewWorks: '作品を見る',
    screenText: '画面の文字',
    decks: 'デッキ',
    decksTitle: 'ページのデッキと、その指摘（nuerata check と同じ）',
    sampleDeck: '見本',
    addedDeck: '追加したもの',
    removeDeck: (name) => name + ' を外す',
    removed: (name) => name + ' を外しました',
    notRemoved: (name, reason) => name + ' を外せませんでした（' + reason + '）',
    noFindings: '指摘はありません',
    checkerNotLoaded: (reason) => 'デッキを調べられませんでした（' + reason + '）',
    findingsOf: (name, count) => name + '：指摘 ' + count + ' 件',
    findingLine: (line) => line + ' 行目',
    seeDecks: '（「デッキ」で見られます）',
    error: 'エラー',
    warning: '注意',
    restoreWorks: '作品を戻す',
    restoreWorksTitle: 'rata.txt（控えや端末のゲームのもの）から作品を戻します',
    restoreHolds: (name, games, works) =>
        name + ' には ' + games + ' 回のゲームと ' + works + ' 作の作品があります。',
    restoreStored: (games, works) =>
        'いま保存されている作品：' + games + ' 回のゲーム、' + works + ' 作。',
    restoreNothingStored: 'まだ作品は保存されていません。',
    restoreAppend: '保存されている作品の後ろに足す',
    restoreReplace: (games, works) =>
        '置き換える（いまの ' + games + ' 回のゲーム、' + works + ' 作は取っておきます）',
    restoreReplaceEmpty: 'この作品を保存する',
    downloadStored: 'いまの作品をダウンロード',
    cancel: 'やめる',
    notWorks: (name) => name + ' には作品が見つかりません',
    restored: (name) => name + ' から作品を戻しました',
    replacedKept: '置き換える前の作品は、消すまでバーからダウンロードできます',
    downloadReplaced: '置き換えた作品をダウンロード',
    forgetReplaced: '置き換えた作品を消す',
    forgetReplacedTitle: '消すと戻せません。先にダウンロードしてください',
    restoreNotText: (name) =>
        name + ' は文字のファイルではありません（絵やプログラムかもしれません）。',
    restoreNoGame: (name) => name + ' にはゲームの見出し（日時の行）がありません。' +
        'ゲームが保存した rata.txt ではないかもしれません。',
    downloadSjis: 'rata.txt（シフトJIS）',
    downloadUtf8: 'UTF-8 テキスト',
    storageNotKept: '作品が消されることがあります',
    storageNotKeptTitle:
        'ブラウザーはこのページのファイルを残すと約束しませんでした。' +
        '「作品をダウンロード」で控えを取ってください。',
    soundOn: '音：オン',
    soundOff: '音：オフ',
    palettePc98: '色：PC-98',
    paletteBright: '色：明るい',
    pad: 'キー',
    padTitle: '画面上のキー（タッチ用）',
    share: '共有',
    shareTitle: '画面の作品を（なければ最後に保存した作品を）絵と文で共有します',
    shared: '作品を共有しました',
    sharedElsewhere: (file) =>
        '作品の文をクリップボードに入れ、絵を ' + file + ' としてダウンロードしました',
    sharedNotCopied: (file) =>
        '作品の絵を ' + file + ' としてダウンロードしました（文はクリップボードに入れられません）',
    nothingToShare: '共有する作品がまだありません',
    notShared: (reason) => '共有できませんでした（' + reason + '）',
    language: 'English',
    languageTitle: 'Show the page in English',
    howToPlay: '遊び方',
    howToPlayTitle: 'ゲームの説明をもう一度見る',
    howToPlayGame: [
        'ヌエラタは言葉のカードゲームです。',
        'デッキ（カードデータファイル）を一つ選ぶと、札が配られます。札の句を選び、' +
            'つなぎ言葉で次の句と結んで、一つの文を作ります。できた文は S で作品として' +
            '保存されます（バーの「作品を見る」「作品をダウンロード」）。',
    ],
    howToPlayKeys: 'キー',
    howToPlayPad:
        'タッチ画面では、画面の下（横向きなら横）のキーで遊びます。SHIFT は押さえている間、' +
        'または一度タップすると次のキーまで効きます。',
    howToPlayClose: 'どのキーでもタップでも閉じます。バーの「遊び方」でまた見られます。',
    keys: [
        ['↑↓←→', '移動'],
        ['RETURN/SPACE', '決定'],
        ['SHIFT+RETURN', '記号を付ける'],
        ['SHIFT+SPACE', '二つのデッキを混ぜる'],
        ['ESC', '戻る'],
        ['S', '保存'],
        ['Z', '次の回'],
        ['y', '終了'],
    ],
    ended: 'ゲームは終わりました',
    newGame: '新しいゲーム（RETURN）',
    close: '閉じる',
    newVersion: '新しい版があります：',
    reload: '読み込み直す',
    fileUrl:
        'このページはファイルからは動きません。このフォルダーをウェブサーバー（静的なファイルを' +
        '配るもので足ります。たとえば、フォルダーの中で python3 -m http.server）で配り、' +
        'そのアドレスをブラウザーで開いてください。',
    noStorage: (reason) =>
        'このブラウザーはページのファイルを保存しません。デッキも作品も残りません（' + reason + '）',
    notSaved: (name, reason) => name + ' を保存できませんでした（' + reason + '）',
    added: (names) => '追加しました：' + names.join('、'),
    notAdded: (refusals) => '追加しませんでした：' + refusals.join('、'),
    refusedName: '.dat で終わる、制御文字のない 60 文字までの名前だけです',
    refusedSize: '1 MiB を超えています',
    stopped: (what) => 'ゲームが止まりました：' + what,
    decksNotLoaded: (reason) => '見本のデッキを読み込めませんでした（' + reason + '）',
    gameNotLoaded: (reason) => 'ゲームを読み込めませんでした（' + reason + '）',
    gameCodeDropped:
        'このブラウザーに保存していたゲームのコードが壊れていたので捨てましたが、' +
        '新しく取れませんでした。ネットワークにつないでページを開き直してください',

    // The page's parts, as screen readers name them.
    barLabel: 'ページの操作',
    // A gamepad's buttons (gamepad.js).
    howToPlayGamepad: 'ゲームパッド',
    gamepadKeys: [
        ['十字キー', '移動'],
        ['A', '決定'],
        ['B', '戻る'],
        ['X', '記号を付ける'],
        ['Y', '保存'],
        ['L', '二つのデッキを混ぜる'],
        ['R', '次の回'],
        ['START', '終了（ESC の後は y）'],
    ],
};

// "1 game and 2 works", each count with its noun in the number it takes.
function gamesAndWorks(games, works) {
    const counted = (count, noun) => count + ' ' + noun + (count === 1 ? '' : 's');
    return counted(games, 'game') + ' and ' + counted(works, 'work');
}

const ENGLISH = {
    title: 'ヌエラタ',
    description:
        'A word-card game: join the phrases of dealt cards with connectors into a sentence, ' +
        'and save it as a work.',
    screen: 'nuerata: the game screen (keyboard)',
    padLabel: "The game's keys",
    up: 'up',
    down: 'down',
    left: 'left',
    right: 'right',
    studio: 'Deck studio',
    studioTitle: 'Write a deck, see its findings and its cards as the game deals them',
    addDecks: 'Add decks',
    addDecksTitle: 'Add your own card data files (.dat, Shift-JIS)',
    downloadWorks: 'Download works',
    downloadWorksTitle: 'rata.txt as the game saved it',
    viewWorks: 'View works',
    screenText: "The screen's text",
    decks: 'Decks',
    decksTitle: "The page's decks and their findings (as nuerata check tells them)",
    sampleDeck: 'sample',
    addedDeck: 'added',
    removeDeck: (name) => 'Remove ' + name,
    removed: (name) => 'Removed ' + name,
    notRemoved: (name, reason) => 'Not removed: ' + name + ' (' + reason + ')',
    noFindings: 'No findings',
    checkerNotLoaded: (reason) => 'The decks could not be checked (' + reason + ')',
    findingsOf: (name, count) => name + ': ' + count + (count === 1 ? ' finding' : ' findings'),
    findingLine: (line) => 'line ' + line,
    seeDecks: ' (shown under Decks)',
    error: 'error',
    warning: 'warning',
    restoreWorks: 'Restore works',
    restoreWorksTitle: 'Bring works back from a rata.txt (a backup, or one from the terminal game)',
    restoreHolds: (name, games, works) =>
        name + ' holds ' + gamesAndWorks(games, works) + '.',
    restoreStored: (games, works) => 'Stored now: ' + gamesAndWorks(games, works) + '.',
    restoreNothingStored: 'No works are stored yet.',
    restoreAppend: 'Append to the stored works',
    restoreReplace: (games, works) =>
        'Replace (the stored ' + gamesAndWorks(games, works) + ' are put aside)',
    restoreReplaceEmpty: 'Keep these works',
    downloadStored: 'Download the stored works',
    cancel: 'Cancel',
    notWorks: (name) => name + ' holds no works',
    restored: (name) => 'Works restored from ' + name,
    replacedKept: 'the works replaced stay in the bar to download until you forget them',
    downloadReplaced: 'Download the replaced works',
    forgetReplaced: 'Forget the replaced works',
    forgetReplacedTitle: 'They are gone for good: download them first',
    restoreNotText: (name) =>
        name + ' is not a text file (it may be a picture or a program).',
    restoreNoGame: (name) =>
        name + ' has no game\'s header (a line with its date): it may not be a rata.txt the ' +
        'game saved.',
    downloadSjis: 'rata.txt (Shift-JIS)',
    downloadUtf8: 'UTF-8 text',
    storageNotKept: 'Works may be cleared',
    storageNotKeptTitle:
        'The browser did not promise to keep the page\'s files: keep a copy with ' +
        '"Download works".',
    soundOn: 'Sound: on',
    soundOff: 'Sound: off',
    palettePc98: 'Colours: PC-98',
    paletteBright: 'Colours: bright',
    pad: 'Keys',
    padTitle: 'Keys on the screen, for touch',
    share: 'Share',
    shareTitle: 'The work on the screen, or the last one saved, as a picture and as text',
    shared: 'Work shared',
    sharedElsewhere: (file) =>
        "The work's text is on the clipboard; its picture was downloaded as " + file,
    sharedNotCopied: (file) =>
        "The work's picture was downloaded as " + file + ' (the clipboard did not take its text)',
    nothingToShare: 'No work to share yet',
    notShared: (reason) => 'Not shared (' + reason + ')',
    language: '日本語',
    languageTitle: 'ページを日本語で表示します',
    howToPlay: 'How to play',
    howToPlayTitle: 'Show how the game is played again',
    howToPlayGame: [
        'ヌエラタ (nuerata) is a word-card game.',
        'Pick a deck (a card data file) and cards are dealt. Choose a phrase of a card, join it ' +
            'to the next with a connector, and so compose a sentence; S saves it as a work ' +
            '(the bar\'s "View works" and "Download works").',
    ],
    howToPlayKeys: 'Keys',
    howToPlayPad:
        'On a touch screen, the keys below the screen (beside it, on its side) play the game. ' +
        'SHIFT is held while touched, or, tapped alone, for the next key.',
    howToPlayClose: 'Any key or a tap closes this; the bar\'s "How to play" shows it again.',
    keys: [
        ['↑↓←→', 'move'],
        ['RETURN/SPACE', 'choose'],
        ['SHIFT+RETURN', 'symbol'],
        ['SHIFT+SPACE', 'mixed'],
        ['ESC', 'back'],
        ['S', 'save'],
        ['Z', 'deal'],
        ['y', 'quit'],
    ],
    ended: 'The game has ended',
    newGame: 'New game (RETURN)',
    close: 'Close',
    newVersion: 'A new version of the page is here:',
    reload: 'reload',
    fileUrl:
        'The page does not run from a file: serve this folder with a web server (any that ' +
        'serves static files will do, for example python3 -m http.server run in it) and open ' +
        'its address in the browser.',
    noStorage: (reason) =>
        'This browser keeps no files for the page: decks and works cannot be saved (' + reason +
        ')',
    notSaved: (name, reason) =>
        'Not saved: the browser could not store ' + name + ' (' + reason + ')',
    added: (names) => 'Added ' + names.join(', '),
    notAdded: (refusals) => 'Not added: ' + refusals.join(', '),
    refusedName: 'only .dat files named in up to 60 characters without control characters',
    refusedSize: 'larger than 1 MiB',
    stopped: (what) => 'The game stopped: ' + what,
    decksNotLoaded: (reason) => 'the sample decks could not be loaded (' + reason + ')',
    gameNotLoaded: (reason) => 'the game could not be loaded (' + reason + ')',
    gameCodeDropped:
        "the game's code this browser kept was damaged and has been dropped, and no new copy " +
        'could be fetched: open the page again with the network on',

    // The page's parts, as screen readers name them.
    barLabel: "The page's controls",
    // A gamepad's buttons (gamepad.js).
    howToPlayGamepad: 'Gamepad',
    gamepadKeys: [
        ['D-pad', 'move'],
        ['A', 'choose'],
        ['B', 'back'],
        ['X', 'symbol'],
        ['Y', 'save'],
        ['L', 'mixed'],
        ['R', 'deal'],
        ['START', 'quit (ESC, then y)'],
    ],
};

const TEXTS = {ja: JAPANESE, en: ENGLISH};

// The page's language: the one the player chose in the bar, else the first of the browser's
// languages (most wanted first) that the page has, else English.
export function chooseLanguage(chosen, browserLanguages) {
    if (LANGUAGES.includes(chosen)) {
        return chosen;
    }
    for (const tag of browserLanguages || []) {
        const primary = String(tag).toLowerCase().split('-')[0];
        if (LANGUAGES.includes(primary)) {
            return primary;
        }
    }
    return DEFAULT_LANGUAGE;
}

let current = DEFAULT_LANGUAGE;

export function currentLanguage() { return current; }

export function setLanguage(language) {
    current = LANGUAGES.includes(language) ? language : DEFAULT_LANGUAGE;
}

// The text `name` in the page's language; a text that tells something is given its parts.
export function text(name, ...parts) {
    const entry = TEXTS[current][name];
    if (entry === undefined) {
        throw new Error('no text ' + name);
    }
    return typeof entry === 'function' ? entry(...parts) : entry;
}

// The texts of a language, for the test that both languages have each one.
export function textsOf(language) { return TEXTS[language]; }
