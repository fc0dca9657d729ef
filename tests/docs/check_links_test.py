# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Tests of check_links.py: it reports every broken link of a fixture, with
its file and line, and none of the links there that resolve."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written into the source folder
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_links  # noqa: E402


def run_checker(root):
    result = subprocess.run(
        [sys.executable, os.path.join(HERE, "check_links.py"), root],
        capture_output=True, text=True, check=False,
    )
    return result.returncode, result.stdout.splitlines()


class BrokenLinks(unittest.TestCase):
    def test_fixture_reports_exactly_its_broken_links(self):
        # The fixture's README and guide also hold a link of every kind that
        # resolves (headings with umlauts, code and a repeated heading, a
        # folder, a root path, an escaped blank, a title, a reference, an
        # explicit anchor, addresses, code spans and a fenced block): none of
        # them may be reported.
        status, lines = run_checker(os.path.join(HERE, "fixture"))
        self.assertEqual(status, 1)
        self.assertEqual(lines[:-1], [
            "README.md:21: link 'docs/missing.md': no such file docs/missing.md",
            "README.md:22: image 'docs/pictures/missing.svg': no such file docs/pictures/missing.svg",
            "README.md:23: link 'docs/guide.md#no-such-heading': no heading #no-such-heading in docs/guide.md",
            "README.md:24: link '#nowhere': no heading #nowhere in README.md",
            "README.md:24: image 'docs/pictures': not a file",
            "README.md:26: link 'docs/gone.md': no such file docs/gone.md",
            "docs/guide.md:19: link '#Notes': no heading #Notes in docs/guide.md",
        ])

    def test_a_tree_without_broken_links_passes(self):
        with tempfile.TemporaryDirectory() as root:
            os.mkdir(os.path.join(root, "docs"))
            with open(os.path.join(root, "README.md"), "w", encoding="utf-8") as readme:
                readme.write("# Top\n\n[Guide](docs/guide.md#second-part)\n")
            with open(os.path.join(root, "docs", "guide.md"), "w", encoding="utf-8") as guide:
                guide.write("# Guide\n\n## Second part\n\n[Back](../README.md#top)\n")
            status, lines = run_checker(root)
            self.assertEqual(status, 0, lines)

    def test_an_image_in_a_file_below_docs_is_taken_from_that_file_s_folder(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "docs", "deep"))
            open(os.path.join(root, "docs", "picture.png"), "wb").close()
            with open(os.path.join(root, "docs", "deep", "page.md"), "w", encoding="utf-8") as page:
                page.write("![here](picture.png)\n![there](../picture.png)\n")
            status, lines = run_checker(root)
            self.assertEqual(status, 1)
            self.assertEqual(lines[:-1], [
                "docs/deep/page.md:1: image 'picture.png': no such file docs/deep/picture.png",
            ])


class HeadingIds(unittest.TestCase):
    def test_slugs_follow_github(self):
        cases = [
            ("Getting started", "getting-started"),
            ("Tests and checks", "tests-and-checks"),
            ("Größe und Maßstab", "größe-und-maßstab"),
            ("`line_field` and *the view*: 1.2 (draft)", "line_field-and-the-view-12-draft"),
            ("Scaled desktops and Wayland", "scaled-desktops-and-wayland"),
            ("The [screen reader](x.md) part", "the-screen-reader-part"),
            ("Start-up  --  twice", "start-up------twice"),
            ("Ten million numbers.", "ten-million-numbers"),
            ("Fuzzing, sanitizers and the leak check", "fuzzing-sanitizers-and-the-leak-check"),
        ]
        for text, slug in cases:
            with self.subTest(text=text):
                self.assertEqual(check_links.heading_slug(text), slug)


if __name__ == "__main__":
    unittest.main()
