// The deck studio's editor: CodeMirror with line numbers, undo, search and the checker's
// findings marked at their lines, asked for a while after the author stops typing.
import {defaultKeymap, history, historyKeymap} from '@codemirror/commands';
import {forceLinting, linter, lintGutter} from '@codemirror/lint';
import {highlightSelectionMatches, searchKeymap} from '@codemirror/search';
import {StateEffect} from '@codemirror/state';
import {
    drawSelection,
    EditorView,
    highlightActiveLine,
    highlightSpecialChars,
    hoverTooltip,
    keymap,
    lineNumbers
} from '@codemirror/view';

import {helpAt} from './studio_help.js';

const LINT_DELAY_MS = 400;
// Asks for the findings anew though the text is the same: the module has come, the language or
// the file's name changed.
const recheckEffect = StateEffect.define();

// The span of the document a finding marks: its character (columns count characters from 1),
// or its whole line when the column is 0.  A finding of the whole file marks nothing.
export function spanOf(doc, finding) {
    if (finding.line === 0) {
        return null;
    }
    const line = doc.line(Math.min(finding.line, doc.lines));
    if (finding.column === 0) {
        return {from: line.from, to: line.to};
    }
    const characters = [...line.text];
    const before = characters.slice(0, finding.column - 1).join('').length;
    const from = line.from + Math.min(before, line.length);
    return {from, to: Math.min(from + (characters[finding.column - 1] || '').length, line.to)};
}

// Help on what the game makes of the words under the pointer: a keyword, a connector of its
// own meaning, the symbols switch, a line-break mark, a note.  `helpText(name)` tells it.
function hoverHelp(helpText) {
    return hoverTooltip((view, position) => {
        const line = view.state.doc.lineAt(position);
        const lines = view.state.doc.sliceString(0, line.to).split('\n');
        const help = helpAt(lines, line.number - 1, position - line.from);
        if (!help) {
            return null;
        }
        return {
            pos: line.from + help.from,
            end: line.from + help.to,
            above: true,
            create: () => {
                const dom = document.createElement('div');
                dom.textContent = helpText(help.name);
                return {dom};
            },
        };
    });
}

// `check(text)` gives the findings of the text, or null while it cannot yet; `changed(text)`
// hears of every change; `helpText(name)` gives the hover help's texts.
export function createEditor(parent, {text, label, check, changed, helpText}) {
    const view = new EditorView({
        parent,
        doc: text,
        extensions: [
            lineNumbers(),
            history(),
            drawSelection(),
            highlightSpecialChars(),
            highlightActiveLine(),
            highlightSelectionMatches(),
            keymap.of([...defaultKeymap, ...historyKeymap, ...searchKeymap]),
            lintGutter(),
            linter((current) => {
                const findings = check(current.state.doc.toString()) || [];
                const diagnostics = [];
                for (const finding of findings) {
                    const span = spanOf(current.state.doc, finding);
                    if (span) {
                        diagnostics.push({...span, severity: finding.severity,
                                          message: finding.message});
                    }
                }
                return diagnostics;
            }, {
                delay: LINT_DELAY_MS,
                needsRefresh: (update) => update.transactions.some(
                    (transaction) => transaction.effects.some((effect) => effect.is(recheckEffect))),
            }),
            EditorView.updateListener.of((update) => {
                if (update.docChanged) {
                    changed(update.state.doc.toString());
                }
            }),
            EditorView.contentAttributes.of({'aria-label': label}),
            EditorView.lineWrapping,
            hoverHelp(helpText),
        ],
    });
    // The scrolled area takes the keyboard too, as on a phone where the text is longer than it.
    view.scrollDOM.tabIndex = 0;
    return {
        view,
        text: () => view.state.doc.toString(),
        replace(newText) {
            view.dispatch({changes: {from: 0, to: view.state.doc.length, insert: newText}});
        },
        // Asks for the findings now, as when the module has come or the language changed.
        recheck() {
            view.dispatch({effects: recheckEffect.of(null)});
            forceLinting(view);
        },
        goTo(finding) {
            const span = spanOf(view.state.doc, finding);
            if (span) {
                view.dispatch({selection: {anchor: span.from}, scrollIntoView: true});
            }
            view.focus();
        },
    };
}
