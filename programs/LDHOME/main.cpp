#include "programs/LDHOME/ldhome.h"

int main() { return lumen::RunMain(lumen::RunLdhome); }
