// A deck as a link: the deck's text (UTF-8), compressed (raw deflate) and written in base64url
// into the address's fragment with its file's name, so that no server ever sees it.  Opening
// the link gives back the very text that made it.

// The longest link made: mail, chat and the address bars of browsers all take one this long.
export const LINK_LIMIT = 8000;

async function transformed(bytes, stream) {
    const response = new Response(new Blob([bytes]).stream().pipeThrough(stream));
    return new Uint8Array(await response.arrayBuffer());
}

function base64url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64url(text) {
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

// The link to `page` (an address without a fragment) that holds the deck `name` of `text`:
// {link}, or {tooLong} with the length the link would have.
export async function deckLink(page, name, text) {
    const packed = await transformed(new TextEncoder().encode(text),
                                     new CompressionStream('deflate-raw'));
    const fragment = new URLSearchParams({deck: name, text: base64url(packed)});
    const link = page + '#' + fragment;
    return link.length > LINK_LIMIT ? {tooLong: link.length} : {link};
}

// The deck a link's fragment (location.hash) holds: {name, text}; null when it holds none;
// throws when it holds one that cannot be read (cut short, or changed).
export async function deckOfLink(hash) {
    const fields = new URLSearchParams(hash.replace(/^#/, ''));
    if (!fields.has('text')) {
        return null;
    }
    const bytes = await transformed(fromBase64url(fields.get('text')),
                                    new DecompressionStream('deflate-raw'));
    return {
        name: fields.get('deck') || '',
        text: new TextDecoder('utf-8', {fatal: true}).decode(bytes),
    };
}
