# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that every relative link and image in README.md and docs/ resolves.

    check_links.py ROOT

reads ROOT/README.md and every Markdown file below ROOT/docs/, and follows
each link [text](path), image ![alt](path) and reference definition
[name]: path. A path is taken relative to the file it stands in (one that
starts with "/" relative to ROOT); it must name a file or folder. A "#anchor"
part must name a heading of the Markdown file it points into (or of the file
itself, for a bare "#anchor"), by GitHub's rule for heading ids, or an
explicit <a id="..."> or <a name="...">. Absolute addresses (http:, https:,
mailto: and any other scheme) are not followed. Code spans and fenced code
blocks are not read.

Prints one line "FILE:LINE: ..." for each link that does not resolve and
exits with 1 when there is one, 0 otherwise.
"""

import os
import re
import sys
import unicodedata
from urllib.parse import unquote

FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})")
ATX_HEADING = re.compile(r"^ {0,3}(#{1,6})(?:[ \t]+(.*?))?(?:[ \t]+#+)?[ \t]*$")
SETEXT_UNDERLINE = re.compile(r"^ {0,3}(=+|-+)[ \t]*$")
EXPLICIT_ANCHOR = re.compile(r"""<a\s[^>]*?\b(?:id|name)\s*=\s*["']([^"']+)["']""", re.IGNORECASE)
# A link's or image's target: up to the closing parenthesis, allowing one
# level of balanced parentheses inside, an optional <...> form and an
# optional title.
INLINE_LINK = re.compile(
    r"(!?)\[((?:[^\[\]]|\[[^\[\]]*\])*)\]\(\s*"
    r"(<[^<>\n]*>|(?:[^\s()]|\([^\s()]*\))*)"
    r"(?:\s+(?:\"[^\"]*\"|'[^']*'|\([^()]*\)))?\s*\)"
)
REFERENCE_DEFINITION = re.compile(r"^ {0,3}\[([^\]]+)\]:\s*(<[^<>\n]*>|\S+)")
CODE_SPAN = re.compile(r"(`+)(?:.|\n)*?(?<!`)\1(?!`)")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def heading_slug(text):
    """The id GitHub gives a heading with this text, before numbering."""
    text = re.sub(r"!?\[((?:[^\[\]]|\[[^\[\]]*\])*)\]\([^)]*\)", r"\1", text)  # links: their text
    text = re.sub(r"<[^>]+>", "", text)  # HTML tags
    text = text.strip().lower()
    kept = []
    for char in text:
        category = unicodedata.category(char)
        if char in " -_" or category[0] in "LN" or category in ("Mn", "Mc"):
            kept.append("-" if char == " " else char)
    return "".join(kept)


def blank_code_spans(line):
    """The line with its code spans replaced by blanks of the same length."""
    return CODE_SPAN.sub(lambda match: " " * len(match.group(0)), line)


class MarkdownFile:
    """The headings' anchors and the links of one Markdown file."""

    def __init__(self, path):
        self.path = path
        self.anchors = set()
        self.links = []  # (line number, is image, target)
        with open(path, encoding="utf-8") as stream:
            lines = stream.read().split("\n")
        seen = {}

        def add_heading(text):
            slug = heading_slug(text)
            count = seen.get(slug, 0)
            seen[slug] = count + 1
            self.anchors.add(slug if count == 0 else f"{slug}-{count}")

        fence = None
        previous = None  # the text line before, for a setext heading
        for number, line in enumerate(lines, start=1):
            opening = FENCE.match(line)
            if fence:
                if opening and opening.group(1)[0] == fence[0] and len(opening.group(1)) >= len(fence):
                    fence = None
                continue
            if opening:
                fence = opening.group(1)
                previous = None
                continue
            visible = blank_code_spans(line)
            for anchor in EXPLICIT_ANCHOR.findall(visible):
                self.anchors.add(anchor)
            heading = ATX_HEADING.match(line)
            underline = SETEXT_UNDERLINE.match(line)
            if heading:
                add_heading(heading.group(2) or "")
                previous = None
            elif underline and previous is not None:
                add_heading(previous)
                previous = None
                continue
            else:
                previous = line if line.strip() and not line.lstrip().startswith("|") else None
            definition = REFERENCE_DEFINITION.match(visible)
            if definition:
                self.links.append((number, False, definition.group(2)))
                continue
            for match in INLINE_LINK.finditer(visible):
                self.links.append((number, match.group(1) == "!", match.group(3)))


def check(root):
    """The problems found under root, each as a line "FILE:LINE: ..."."""
    files = []
    readme = os.path.join(root, "README.md")
    if os.path.isfile(readme):
        files.append(readme)
    for folder, subfolders, names in os.walk(os.path.join(root, "docs")):
        subfolders.sort()
        files.extend(os.path.join(folder, name) for name in sorted(names) if name.endswith(".md"))

    parsed = {}

    def markdown(path):
        if path not in parsed:
            parsed[path] = MarkdownFile(path)
        return parsed[path]

    problems = []
    for path in files:
        source = markdown(path)
        shown = os.path.relpath(path, root)
        for number, is_image, target in source.links:
            kind = "image" if is_image else "link"
            where = f"{shown}:{number}: {kind} {target!r}"
            if target.startswith("<") and target.endswith(">"):
                target = target[1:-1]
            if not target:
                problems.append(f"{where}: the target is empty")
                continue
            if SCHEME.match(target):
                continue
            file_part, _, anchor = target.partition("#")
            file_part = unquote(file_part)
            if file_part.startswith("/"):
                resolved = os.path.join(root, file_part.lstrip("/"))
            elif file_part:
                resolved = os.path.join(os.path.dirname(path), file_part)
            else:
                resolved = path
            resolved = os.path.normpath(resolved)
            if not os.path.exists(resolved):
                problems.append(f"{where}: no such file {os.path.relpath(resolved, root)}")
                continue
            if is_image and not os.path.isfile(resolved):
                problems.append(f"{where}: not a file")
                continue
            if anchor and resolved.endswith(".md") and os.path.isfile(resolved):
                if unquote(anchor) not in markdown(resolved).anchors:
                    problems.append(
                        f"{where}: no heading #{anchor} in {os.path.relpath(resolved, root)}"
                    )
    return files, problems


def main(arguments):
    if len(arguments) != 1:
        print("usage: check_links.py ROOT", file=sys.stderr)
        return 2
    files, problems = check(arguments[0])
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} broken link(s) in {len(files)} file(s)")
        return 1
    print(f"every relative link in {len(files)} file(s) resolves")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
