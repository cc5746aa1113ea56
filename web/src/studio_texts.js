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
        shareLink: 'Share as a link',
        shareLinkTitle: 'A link that holds the deck itself: whoever opens it has it here',
        linkCopied: (length) => 'The deck\'s link is copied (' + length + ' characters).',
        linkInAddress: 'The deck\'s link is in the address bar: copy it from there.',
        linkTooLong: (length, limit) => 'Not shared: a link holds at most ' + limit +
            ' characters and this deck\'s would have ' + length + '; share its file instead.',
        linkOpened: (name) => 'Opened ' + name + ' from its link.',
        linkUnreadable: 'This link holds no deck that can be read: it was cut short or changed.',
        description: 'Write a deck of word cards for nuerata: the checker\'s findings as you ' +
            'type, the game\'s own first deal of it, and a guide to the format.',
        rounds: (count) => count === 1 ? 'This deck gives one round: dealt cards never come back.' :
            'This deck gives ' + count + ' rounds: dealt cards never come back.',
        earlierDeal: 'The deck deals no round as it is now (see the errors): this is its last ' +
            'deal that could be made.',
        help: {
            genr: 'genr: the next line is the genre. The header shows 6 full-width characters ' +
                'of it, the file list 9. A deck begins with it.',
            draw: 'draw: the next line is how many cards a round deals, 4 to 8.',
            code: 'code: the next line turns the symbols ？ ！ … 、 on or off.',
            conj: 'conj: the connectors, one a line, up to the next keyword line; 3 full-width ' +
                'characters show.',
            card: 'card: the cards, one a line, up to the next keyword line: up to 5 phrases ' +
                'between half-width commas ",".',
            none: '無し: the connector that joins two phrases with nothing.',
            blank: '空白: the connector that joins two phrases with a full-width space.',
            symbolsOff: 'off: the player adds no symbols.',
            symbolsOn: 'Anything but off (in lower case) lets the player add ？ ！ … or 、 after ' +
                'a connector (SHIFT+RETURN).',
            lineBreak: 'A slash and a digit break the phrase on its card, the second line that ' +
                'many columns in. The work joins it again.',
            note: 'A note: the game reads nothing here, after the one line of genr, draw or ' +
                'code and before the next keyword line.',
        },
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
        shareLink: 'リンクで渡す',
        shareLinkTitle: 'デッキそのものを入れたリンク：開いた人のこの工房に、そのデッキが出ます',
        linkCopied: (length) => 'デッキのリンクをコピーしました（' + length + ' 文字）。',
        linkInAddress: 'デッキのリンクはアドレスバーにあります。そこからコピーしてください。',
        linkTooLong: (length, limit) => '渡せません：リンクは ' + limit + ' 文字までで、このデッキでは ' +
            length + ' 文字になります。ファイルで渡してください。',
        linkOpened: (name) => 'リンクから ' + name + ' を開きました。',
        linkUnreadable: 'このリンクからはデッキを読めません：途中で切れたか、変わっています。',
        description: 'ヌエラタの言葉のカードのデッキを書く工房：書くそばからの指摘、ゲームが配る' +
            'とおりの最初の配り、書き方の案内。',
        rounds: (count) => 'このデッキで遊べるのは ' + count + ' 回です（配ったカードは戻りません）。',
        earlierDeal: 'いまのデッキでは配れません（エラーを見てください）。これは配れた最後の' +
            '配りです。',
        help: {
            genr: 'genr：次の一行がジャンル。ヘッダーには全角 6 文字、ファイル一覧には 9 文字まで' +
                '出ます。デッキはこれで始めます。',
            draw: 'draw：次の一行が一回に配る枚数。4 から 8 まで。',
            code: 'code：次の一行で、記号 ？ ！ … 、を使うかどうかを決めます。',
            conj: 'conj：つなぎ。次のキーワードの行まで一行に一つ。全角 3 文字まで出ます。',
            card: 'card：カード。次のキーワードの行まで一行に一枚。句を半角のカンマ「,」で区切って ' +
                '5 つまで。',
            none: '無し：句と句を何もなしでつなぐつなぎ。',
            blank: '空白：句と句を全角の空白でつなぐつなぎ。',
            symbolsOff: 'off：記号は付けられません。',
            symbolsOn: '半角小文字の off 以外なら、つなぎの後に ？ ！ … 、を付けられます' +
                '（SHIFT+RETURN）。',
            lineBreak: 'スラッシュと数字は、カードで句を改行し、二行目をその桁数だけ下げます。' +
                '作品では一続きに戻ります。',
            note: '覚え書き：genr、draw、code の一行の後から次のキーワードの行までは、ゲームは' +
                '何も読みません。',
        },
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
