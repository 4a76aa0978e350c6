// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Web pages written from a seed, the same bytes on every machine and every build: the
// "real HTML" the colour benchmarks measure, so that their figures compare across
// machines. The pages hold what sites hold: a head with meta tags, a style sheet and a
// script (braces, "<" in comparisons, strings), nested blocks with class and id
// attributes in double, single and no quotes, navigation lists, long paragraphs with
// entities and non-ASCII text, tables, forms, images, comments, and now and then a
// malformed tag or a stray "<". Most pages end their lines with LF, some with CR LF.
//
// The generator uses its own random numbers (the standard distributions may differ
// between libraries), so a seed gives one text everywhere.
std::string GeneratedPages(size_t size, uint64_t seed);
