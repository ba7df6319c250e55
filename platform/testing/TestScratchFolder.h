#pragma once
// The folder of the test databases' private copies, for a test's files that are written much:
// in memory where the machine has /dev/shm, else the test run's folder.
#include <QString>

QString TestScratchFolder();
