#include "app/Application.h"

int main(int argc, char** argv) { return tumblewick::app::Main(argc, argv); }
