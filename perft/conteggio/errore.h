// The one error of the perft tool: a message for the user, in Italian.  The
// program prints it on standard error and ends with status 2.
#pragma once

#include <stdexcept>

namespace perft {

class Errore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace perft
