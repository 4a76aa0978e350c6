#pragma once
#include <string>

// The texts the colour benchmarks run on.

// Real HTML: the HTML documentation installed on this machine (/usr/share/doc), joined;
// pages built here when the machine has too little of it.
const std::string& RealHtml();
// Tag-dense synthetic HTML of about `size` bytes: tables, attributes, quoted values, comments.
std::string DenseHtml(size_t size);
// A document of `size` bytes made of the real HTML, repeated or cut at a line end.
std::string RealHtmlOfSize(size_t size);
