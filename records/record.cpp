#include "records/record.h"

#include "console/console.h"

namespace lumen {

void ShowWaitingForFile(Program& p, const std::string& name) {
  ShowMessage(p, "Another user is writing " + name + ".  Please wait...");
}

}  // namespace lumen
