/*
 * Hands the command line to the application and returns its exit code.
 */
#include "app/Application.h"

int main(int argc, char** argv) { return Tumblewick::App::Main(argc, argv); }
