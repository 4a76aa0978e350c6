/*
 * Passes the arguments to RunLarkpad and returns its exit code.
 */
#include "editor/app/startup.h"

int main(int argc, char** argv) { return RunLarkpad(argc, argv); }
