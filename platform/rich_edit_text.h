#pragma once
#include <string>
#include <string_view>

// Every CR LF, lone CR and lone LF becomes one '\n', the line end the control keeps.
std::string NormalizeLineEnds(std::string_view text);
