#!/usr/bin/env python3
"""Every path of the repository that a comment names is there.

Usage: comment_paths_test.py SOURCE_DIR

It reads the comments of the C++, JavaScript, CSS, CMake, shell, Python, YAML and HTML files of
the repository (those git keeps, and new ones it does not ignore).  A word of a comment names a
path when it holds a '/' and its first part is a folder or its last part has a file extension
("pc98/host.hpp", "services/cell_text", "web/src/keys.js"), and when it is a bare C++, CMake,
Python, shell or module file name ("texts.cpp").  A path may be relative to the top, to the
file's folder or any folder above it, or to an include root (src/, testsupport/); a bare name
may be in any folder.  Placeholders ("<entry>.js", "*_test.cpp", "decks/NAME.txt") stand for
any name, and some file must fit.

Not looked for: absolute paths, URLs and ~ or $VARIABLE paths, which name what is not the
repository's, and paths under what .gitignore ignores (build/, build-web/, play/), which name
what the build or a script makes.  Outside a git checkout there is nothing to list: it skips.
"""

import fnmatch
import os
import re
import subprocess
import sys

INCLUDE_ROOTS = ('src', 'testsupport')
C_LIKE = ('.cpp', '.hpp', '.h', '.c', '.js', '.mjs', '.cjs', '.css')
HASH_COMMENTED = ('.cmake', '.py', '.sh', '.yml', '.yaml')
HASH_COMMENTED_FOLDERS = ('scripts/', '.ci/')
# Bare names with these extensions are source files; other bare names (rata.txt, nuerata.js) are
# as often the game's or the built page's files.
BARE_SOURCE_EXTENSIONS = ('.cpp', '.hpp', '.cmake', '.py', '.sh', '.mjs')

WORD = re.compile(r'[\w.@<>*{}$~/+-]+')
PLACEHOLDER_PART = re.compile(r'^[A-Z][A-Z_]*$')


def comment_style(path):
    name = os.path.basename(path)
    stem, extension = os.path.splitext(name)
    if extension == '.in':  # a template: commented as the file it becomes
        extension = os.path.splitext(stem)[1]
    if extension in C_LIKE:
        return 'c'
    if extension in HASH_COMMENTED or name == 'CMakeLists.txt' or path == 'debian/rules':
        return 'hash'
    if path.startswith(HASH_COMMENTED_FOLDERS) and extension == '':
        return 'hash'
    if extension == '.html':
        return 'html'
    return None


def c_comments(text):
    """(line, text) of each // and /* */ comment, strings and template literals skipped."""
    comments = []
    at = 0
    line = 1
    while at < len(text):
        char = text[at]
        if text.startswith('//', at):
            end = text.find('\n', at)
            end = len(text) if end < 0 else end
            comments.append((line, text[at + 2:end]))
            at = end
        elif text.startswith('/*', at):
            end = text.find('*/', at + 2)
            end = len(text) if end < 0 else end
            comments.append((line, text[at + 2:end]))
            line += text.count('\n', at, end)
            at = end + 2
        elif char in '"\'`':
            end = at + 1
            while end < len(text) and text[end] != char and (char == '`' or text[end] != '\n'):
                end += 2 if text[end] == '\\' else 1
            line += text.count('\n', at, end)
            at = end + 1
        else:
            line += char == '\n'
            at += 1
    return comments


def hash_comments(text):
    comments = []
    for number, line in enumerate(text.split('\n'), 1):
        match = re.search(r'(?:^|\s)#(?!!)(.*)', line)
        if match:
            comments.append((number, match.group(1)))
    return comments


def html_comments(text):
    return [(text.count('\n', 0, match.start()) + 1, match.group(1))
            for match in re.finditer(r'<!--(.*?)-->', text, re.S)]


COMMENTS = {'c': c_comments, 'hash': hash_comments, 'html': html_comments}


SKIPPED = 77  # ctest's SKIP_RETURN_CODE


class Repository:
    def __init__(self, top, listed):
        self.top = os.path.abspath(top)
        self.files = sorted(path for path in listed if os.path.isfile(os.path.join(top, path)))
        self.names = {os.path.basename(path) for path in self.files}

    def ignored(self, path):
        """Whether .gitignore ignores `path`: a thing the build or a script makes."""
        return subprocess.run(['git', '-C', self.top, 'check-ignore', '-q', '--no-index', path],
                              check=False, stderr=subprocess.DEVNULL).returncode == 0

    def is_folder(self, base, name):
        return os.path.isdir(os.path.join(self.top, base, name))

    def holds(self, base, word):
        """Whether the repository holds `word` under `base`, placeholders standing for any name."""
        full = os.path.normpath(os.path.join(self.top, base, word))
        if not full.startswith(self.top + os.sep):
            return False
        if os.path.exists(full):
            return True
        pattern = os.path.relpath(full, self.top)
        pattern = '/'.join(as_pattern(part) for part in pattern.split('/'))
        return pattern != os.path.relpath(full, self.top) and any(
            fnmatch.fnmatchcase(path, pattern) or fnmatch.fnmatchcase(path, pattern + '/*')
            for path in self.files)


def bases(path):
    """The folders a path named in the file `path` may be relative to: the top, the file's folder
    and each folder above it, and the include roots."""
    folders = ['']
    folder = os.path.dirname(path)
    while folder:
        folders.append(folder)
        folder = os.path.dirname(folder)
    return folders + [root for root in INCLUDE_ROOTS if root not in folders]


def as_pattern(part):
    """A part of a path with its placeholders as wildcards: <entry>.js and NAME.txt as *.js."""
    part = re.sub(r'<[^>]*>', '*', part)
    stem, extension = os.path.splitext(part)
    return '*' + extension if PLACEHOLDER_PART.match(stem) else part


def has_extension(name):
    stem, extension = os.path.splitext(name)
    return stem != '' and re.fullmatch(r'\.[a-z][a-z0-9]*', extension) is not None


def words(comment):
    """The words of a comment that may name a path of the repository."""
    for word in WORD.findall(comment):
        word = word.rstrip('.')
        if word and word[0] not in '/~$' and '//' not in word:
            yield word


def names_a_path(repository, folders, word):
    """Whether `word`, holding a '/', names a path: its first part is a folder, or its last part
    has a file extension."""
    parts = word.rstrip('/').split('/')
    return has_extension(parts[-1]) or any(
        repository.is_folder(folder, parts[0]) for folder in folders)


def missing_paths(repository, path):
    """(line, word) of each path a comment of the file `path` names that is not there."""
    style = comment_style(path)
    if style is None:
        return
    try:
        with open(os.path.join(repository.top, path), encoding='utf-8') as file:
            text = file.read()
    except UnicodeDecodeError:
        return
    folders = bases(path)
    for line, comment in COMMENTS[style](text):
        for word in words(comment):
            if '/' in word:
                if names_a_path(repository, folders, word) and not any(
                        repository.holds(folder, word) for folder in folders) and \
                        not repository.ignored(word):
                    yield line, word
            elif word.endswith(BARE_SOURCE_EXTENSIONS) and has_extension(word):
                pattern = as_pattern(word)
                if not any(fnmatch.fnmatchcase(name, pattern) for name in repository.names):
                    yield line, word


def main():
    listing = subprocess.run(
        ['git', '-C', sys.argv[1], 'ls-files', '-z', '--cached', '--others', '--exclude-standard'],
        check=False, capture_output=True)
    if listing.returncode != 0:
        print('not a git checkout: no list of the repository\'s files')
        return SKIPPED
    repository = Repository(sys.argv[1], listing.stdout.decode().split('\0'))
    missing = [(path, line, word) for path in repository.files
               for line, word in missing_paths(repository, path)]
    for path, line, word in missing:
        print(f'{path}:{line}: names {word}, which the repository does not hold')
    print(f'{len(missing)} missing paths named in the comments of {len(repository.files)} files')
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
