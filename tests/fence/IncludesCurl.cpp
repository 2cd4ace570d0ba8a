// Outside src/platform/, curl is out of reach: this file must not compile.
#include <curl/curl.h>
