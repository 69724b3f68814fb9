/*
 * Shows the notice of a waiting rewrite and passes the gathered rewrites, still owned by their
 * list, to one joint commit.
 */
#include "records/record.h"

#include "console/console.h"

namespace lumen {

void ShowWaitingForFile(Program& p, const std::string& name) {
  ShowMessage(p, "Another user is writing " + name + ".  Please wait...");
}

void FileRewrites::commit() {
  std::vector<WholeFileRewrite*> all;
  for (const auto& r : rewrites_) all.push_back(r.get());
  // With nothing added, commit does nothing.
  if (!all.empty()) CommitTogether(all);
}

}  // namespace lumen
