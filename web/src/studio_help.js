// What the game makes of each line of a deck, as its loader reads it, for the editor's hover help:
// a keyword line opens its section, the line right after it is always that section's content,
// genr, draw and code hold that one line, conj and card every line up to the next keyword line,
// and the game reads nothing else.

export const KEYWORDS = ['genr', 'draw', 'code', 'conj', 'card'];
const ONE_LINE = new Set(['genr', 'draw', 'code']);

function keywordOf(line) {
    const start = line.slice(0, 4);
    return KEYWORDS.includes(start) ? start : null;
}

// The role of each line of `lines`: {keyword} for a keyword line, {section} for a line the
// section `section` holds, or {} for one the game reads nothing of.
export function lineRoles(lines) {
    const roles = [];
    let section = null;
    let afterKeyword = false;
    for (const line of lines) {
        const keyword = afterKeyword ? null : keywordOf(line);
        if (keyword) {
            roles.push({keyword});
            section = keyword;
            afterKeyword = true;
            continue;
        }
        afterKeyword = false;
        roles.push(section ? {section} : {});
        if (ONE_LINE.has(section)) {
            section = null;
        }
    }
    return roles;
}

// The help for the place `column` (from 0, in UTF-16 units) of line `index` (from 0) of
// `lines`: {name, from, to} of the words it explains, `name` a key of the studio's help texts
// (studio_texts.js), or null where there is none.
export function helpAt(lines, index, column) {
    const role = lineRoles(lines.slice(0, index + 1))[index];
    const line = lines[index];
    if (role.keyword) {
        return column < 4 ? {name: role.keyword, from: 0, to: 4} : null;
    }
    if (role.section === 'conj' && (line === '無し' || line === '空白')) {
        return {name: line === '無し' ? 'none' : 'blank', from: 0, to: line.length};
    }
    if (role.section === 'code') {
        return {name: line.startsWith('off') ? 'symbolsOff' : 'symbolsOn', from: 0, to: line.length};
    }
    if (role.section === 'card') {
        for (const mark of line.matchAll(/\/[0-9]/g)) {
            if (column >= mark.index && column < mark.index + 2) {
                return {name: 'lineBreak', from: mark.index, to: mark.index + 2};
            }
        }
        return null;
    }
    if (!role.section && line.trim() !== '') {
        return {name: 'note', from: 0, to: line.length};
    }
    return null;
}
