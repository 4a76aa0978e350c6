#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every page of the HTML manual reaches what it links to: the pages, their
anchors, the pictures and the style sheet. Prints each broken link; exits 1 if any.
   manual_links.py FOLDER"""
import html.parser
import os
import re
import sys


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids = set()
        self.links = []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            self.ids.add(a["id"])
        link = a.get("href") if tag in ("a", "link") else a.get("src") if tag == "img" else None
        if link:
            self.links.append(link)


folder = sys.argv[1]
pages = {}
for name in sorted(os.listdir(folder)):
    if name.endswith(".html"):
        page = Page()
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            page.feed(f.read())
        pages[name] = page

broken = []
for name, page in pages.items():
    for link in page.links:
        if re.match(r"^[a-z]+:", link):  # web and mail addresses are outside the manual
            continue
        path, _, anchor = link.partition("#")
        target = path or name
        if not os.path.isfile(os.path.join(folder, target)):
            broken.append(f"{name}: {link}: no such file")
        elif anchor and (target not in pages or anchor not in pages[target].ids):
            broken.append(f"{name}: {link}: no such anchor")
if not pages:
    broken.append(f"{folder}: no pages")
if broken:
    print("\n".join(broken))
sys.exit(1 if broken else 0)
