// Outside src/platform/, SQLite is out of reach: this file must not compile.
#include <sqlite3.h>
