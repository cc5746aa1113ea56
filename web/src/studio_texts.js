// The deck studio's own words in English and Japanese.  The findings come in the same language
// from the game's module, which keeps the checker's words.

const WORDS = {
    en: {
        title: 'nuerata deck studio',
        toGame: 'Game',
        fileName: 'File name',
        open: 'Open…',
        openTitle: 'A card data file (.dat) in Shift-JIS or UTF-8, or a deck source (.txt)',
        pageDecks: 'A deck of the page…',
        play: 'Play this deck',
        download: 'Download .dat',
        dealAgain: 'Deal again',
        language: '日本語',
        errors: 'Errors',
        warnings: 'Warnings',
        none: 'No findings: the game reads this deck as it is written.',
        wholeFile: 'file',
        noDeal: 'The game deals no round with this deck yet: see the errors.',
        loading: 'Loading the game…',
        notLoaded: (reason) => 'The game could not be loaded (' + reason + ')',
        notConverted: 'Not converted: a character has no Shift-JIS code (see the errors)',
        refused: (reason) => 'The page keeps no deck of this name: ' + reason,
        notStored: (error) => 'Not stored: the browser refused the deck (' + error + ')',
        opened: (name) => 'Opened ' + name,
        editor: 'The deck',
        preview: 'The first deal, as the game shows it',
    },
    ja: {
        title: 'nuerata デッキ工房',
        toGame: 'ゲーム',
        fileName: 'ファイル名',
        open: '開く…',
        openTitle: 'Shift-JIS か UTF-8 のカードデータファイル (.dat)、またはデッキの原稿 (.txt)',
        pageDecks: 'ページのデッキ…',
        play: 'このデッキで遊ぶ',
        download: '.dat を保存',
        dealAgain: '配り直す',
        language: 'English',
        errors: 'エラー',
        warnings: '警告',
        none: '指摘はありません：ゲームはこのデッキを書かれたとおりに読みます。',
        wholeFile: 'ファイル',
        noDeal: 'このデッキではまだゲームが配りません：エラーを見てください。',
        loading: 'ゲームを読み込んでいます…',
        notLoaded: (reason) => 'ゲームを読み込めませんでした（' + reason + '）',
        notConverted: '変換できません：Shift-JIS の符号がない文字があります（エラーを見てください）',
        refused: (reason) => 'この名前のデッキはページに置けません：' + reason,
        notStored: (error) => '保存できません：ブラウザーがデッキを受け付けませんでした (' + error +
            ')',
        opened: (name) => name + ' を開きました',
        editor: 'デッキ',
        preview: 'ゲームが見せる最初の配り',
    },
};

export function wordsOf(language) { return WORDS[language] || WORDS.en; }

// Where a finding is, as the list shows it: "line:column", the line alone for a whole line, and
// the file for the whole file.
export function placeOf(finding, words) {
    if (finding.line === 0) {
        return words.wholeFile;
    }
    return finding.column === 0 ? String(finding.line) : finding.line + ':' + finding.column;
}
