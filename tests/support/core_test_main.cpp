// gtest main for the tests without windows that save: a QCoreApplication, whose event
// loop a save waits in for the folder's lock.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
