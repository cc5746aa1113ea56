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
    downloadWorks: '作品を保存',
    downloadWorksTitle: 'ゲームが保存したままの rata.txt',
    viewWorks: '作品を見る',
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
            '保存されます（バーの「作品を見る」「作品を保存」）。',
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
    fileUrl: 'このページはファイルからは動きません。scripts/web か、ほかのウェブサーバーで開いてください。',
    noStorage: (reason) =>
        'このブラウザーはページのファイルを保存しません。デッキも作品も残りません（' + reason + '）',
    notSaved: (name, reason) => name + ' を保存できませんでした（' + reason + '）',
    added: (names) => '追加しました：' + names.join('、'),
    notAdded: (refusals) => '追加しませんでした：' + refusals.join('、'),
    refusedName: '.dat で終わる ASCII の名前だけです',
    refusedSize: '1 MiB を超えています',
    stopped: (what) => 'ゲームが止まりました：' + what,
    decksNotLoaded: (reason) => '見本のデッキを読み込めませんでした（' + reason + '）',
    gameNotLoaded: (reason) => 'ゲームを読み込めませんでした（' + reason + '）',
};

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
        'The page does not run from a file: open it with scripts/web, or from any web server.',
    noStorage: (reason) =>
        'This browser keeps no files for the page: decks and works cannot be saved (' + reason +
        ')',
    notSaved: (name, reason) =>
        'Not saved: the browser could not store ' + name + ' (' + reason + ')',
    added: (names) => 'Added ' + names.join(', '),
    notAdded: (refusals) => 'Not added: ' + refusals.join(', '),
    refusedName: 'only .dat files with plain ASCII names',
    refusedSize: 'larger than 1 MiB',
    stopped: (what) => 'The game stopped: ' + what,
    decksNotLoaded: (reason) => 'the sample decks could not be loaded (' + reason + ')',
    gameNotLoaded: (reason) => 'the game could not be loaded (' + reason + ')',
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
