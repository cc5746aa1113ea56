// The deck the studio begins with: a deck that plays, whose notes teach how a deck is written.
// The notes stand where the game reads nothing — after the one line of genr, draw or code, up to
// the next keyword line — so that the deck is the same to the game without them, and the checker
// finds nothing in it.  No note may begin with a keyword, and none may stand among the
// connectors or the cards, where every line is one.

const CARDS = `card
朝の光,まぶしい朝,窓をあける
雨の音,静かな雨,傘をひらく
猫,眠る猫,日なたの/2猫
古い本,図書館の/2古い本,ページをめくる
坂道,長い坂道,息がきれる
月,まるい月,夜道をてらす
風,つよい風,帽子がとぶ
駅,始発の駅,ベンチで待つ
海,夏の海,波がよせる
手紙,古い手紙,字がにじむ
`;

const CONNECTORS = `conj
無し
空白
が
と
を
`;

const ENGLISH = `genr
はじめて
# ↑ A deck begins with genr, and the line after it is the genre:
#   the file list shows 9 full-width characters of it, the header 6.
# A line that begins with one of five keywords opens a section:
#   genr draw code conj card (the first four letters, in lower case).
#   The line right after a keyword line is always that section's.
# Lines like these, after the one line of genr, draw or code, are
#   read by nobody: write your notes there, never among the
#   connectors or the cards, where each line is one.
# The game's files are Shift-JIS text: "Download .dat" makes one.
# draw: how many cards a round deals, 4 to 8.
draw
4
# Dealt cards never come back, and a round needs 6 cards in the
#   deck (a whole deal, when 7 or 8 are dealt): these 10 cards,
#   dealt 4 a round, give 2 rounds; 7 cards dealt 5 give one.
# code: off (in lower case) leaves the symbols out; on lets the
#   player add ？ ！ … or 、 after a connector (SHIFT+RETURN).
code
on
# conj: the connectors, one a line, up to the next keyword;
#   3 full-width characters show.  無し joins with nothing,
#   空白 with a full-width space.
# card: the cards, one a line, each up to 5 phrases between
#   half-width commas ",".  A phrase keeps 22 characters, and 10
#   full-width ones fit a line of the card.  /2 in a phrase breaks
#   it on the card, the second line 2 columns in; the work joins it.
${CONNECTORS}${CARDS}`;

const JAPANESE = `genr
はじめて
# ↑ デッキは genr で始め、次の一行がジャンルです。
#   ファイル一覧には全角 9 文字、ヘッダーには 6 文字まで出ます。
# 五つのキーワードで始まる行がセクションを開きます：
#   genr draw code conj card（行の初めの半角小文字 4 字）。
#   キーワードの行のすぐ次の行は、いつもそのセクションの中身です。
# genr、draw、code の一行の後にあるこのような行は、ゲームが
#   読みません。覚え書きはここに書きます。つなぎやカードの
#   間には書けません（そこでは一行が一つです）。
# ゲームのファイルは Shift-JIS のテキストです。
#   「.dat を保存」がそのファイルを作ります。
# draw：一回に配るカードの枚数。4 から 8 まで。
draw
4
# 配ったカードは戻りません。一回配るには山札に 6 枚
#   （7 枚か 8 枚配るデッキではその枚数）要ります。この 10 枚を
#   4 枚ずつ配ると 2 回、7 枚を 5 枚ずつなら 1 回です。
# code：半角小文字の off なら記号なし。on なら、つなぎの後に
#   ？ ！ … 、を付けられます（SHIFT+RETURN）。
code
on
# conj：つなぎ。次のキーワードまで一行に一つ、全角 3 文字まで
#   出ます。無し は何もつながず、空白 は全角の空白でつなぎます。
# card：カード。一行に一枚、句を半角のカンマ「,」で区切って
#   5 つまで。句は 22 文字まで、カードの一行には全角 10 文字が
#   入ります。句の中の /2 はカードで改行し、二行目を 2 桁
#   下げます。作品では一続きになります。
${CONNECTORS}${CARDS}`;

// The deck to begin from, its notes in `language` ('en' or 'ja').
export function newDeck(language) { return language === 'ja' ? JAPANESE : ENGLISH; }
