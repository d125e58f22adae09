/*
 * Checks PosixFileSystem::Read. A FIFO, a symbolic link to a device and a directory are each
 * refused by kind with an error of class Other that names the path. An ordinary file is read
 * whole, and a missing one gives no value. A file one byte over kLargestFile is refused by its
 * size.
 */
#include "store/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "base/error.h"
#include "support/temp_dir.h"

namespace fin {
namespace {

// What is not an ordinary file is refused at once, by name, and never read.
TEST(PosixFileSystemRead, RefusesWhatIsNotAnOrdinaryFileWithoutWaiting) {
  TempDir dir;
  // Opening a FIFO that has no writer blocks, so the test would hang if Read opened the file
  // before checking its kind.
  ASSERT_EQ(::mkfifo(dir.File("DecDAY.DAT").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.File("NovDAY.DAT"));
  std::filesystem::create_directory(dir.File("OctDAY.DAT"));
  PosixFileSystem fs;
  for (const char* name : {"DecDAY.DAT", "NovDAY.DAT", "OctDAY.DAT"}) {
    SCOPED_TRACE(name);
    try {
      fs.Read(dir.File(name));
      ADD_FAILURE() << "read";
    } catch (const AppError& e) {
      EXPECT_EQ(std::string(e.what()), dir.File(name) + " is not an ordinary file.");
      EXPECT_EQ(e.Class(), ErrorClass::Other);
    }
  }
}

TEST(PosixFileSystemRead, ReadsOrdinaryFilesAndRefusesOnesLargerThanAnyFileOfTheProgram) {
  TempDir dir;
  dir.Write("JanDAY.DAT", "bytes");
  PosixFileSystem fs;
  EXPECT_EQ(fs.Read(dir.File("JanDAY.DAT")), "bytes");
  // A missing file is not an error: it gives std::nullopt.
  EXPECT_EQ(fs.Read(dir.File("FebDAY.DAT")), std::nullopt);
  // A sparse file: large without taking the disk.
  ASSERT_EQ(::truncate(dir.File("JanDAY.DAT").c_str(), static_cast<off_t>(kLargestFile + 1)), 0);
  try {
    fs.Read(dir.File("JanDAY.DAT"));
    ADD_FAILURE() << "read";
  } catch (const AppError& e) {
    EXPECT_EQ(std::string(e.what()), dir.File("JanDAY.DAT") + " is larger than any FINORAMA file can be.");
  }
}

}  // namespace
}  // namespace fin
