#include "interpreter/statements.h"

#include "interpreter/checker.h"
#include "interpreter/errors.h"
#include "interpreter/run_state.h"

namespace interp {
namespace {

// КОН: the end of the algorithm, which no open block may outlast.
void ExecuteEnd(RunState& run) {
  if (run.BlockDepth != 0) run.ReportError(errUnexpectedEnd);
  else run.EndReached = true;
}

}  // namespace

void ExecuteLine(RunState& run, std::span<const Token> line) {
  switch (KindAt(line, 1)) {
    case TokenKind::Alg: ExecuteHeader(run, line); break;
    case TokenKind::Veshch: case TokenKind::Tsel: case TokenKind::Log:
    case TokenKind::Lit: case TokenKind::Sim:
      ExecuteDeclaration(run, line);
      break;
    case TokenKind::Nach: run.BlockDepth = 0; break;
    case TokenKind::Kon: ExecuteEnd(run); break;
    default: break;  // ДАНО, НАДО, НЦ, ЗНАЧ and empty lines do nothing
  }
}

}  // namespace interp
