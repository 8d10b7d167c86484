// A piece of the user's text inside a message: the messages go to a
// terminal, so no byte of an argument may reach it as a control sequence.
#pragma once

#include <string>
#include <string_view>

namespace fen {

// `testo` between single quotes, every byte outside printable ASCII written
// as \xNN and a text past 60 characters cut with "…".
std::string Citato(std::string_view testo);

}  // namespace fen
