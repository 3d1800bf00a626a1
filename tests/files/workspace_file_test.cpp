/*
 * Stores single values and lists in a workspace file in a temporary folder and loads them again.
 * Both setters write at once when something changes, so a test can look at the file right after a
 * call, or delete it first to see whether a call writes. Loading always yields a usable workspace,
 * with a problem beside it when lines or the file itself could not be read.
 */
#include "files/workspace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace tarnivex {
namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WorkspaceFileTest, ValuesAndListsSurviveAWriteAndARead) {
  testing::TempDir dir;
  WorkspaceFile workspace(dir.file("tarnivex-workspace.conf"));
  // A path with the bytes the line format would otherwise cut or trim, and
  // bytes that are not UTF-8.
  const std::string odd = " /data/run #3 100%\tend\xff\xfe.els ";
  EXPECT_TRUE(workspace.set("analysis.electrons", "2").ok());
  EXPECT_TRUE(workspace.setList("overlay", {"/a.els", odd, "/c.els"}).ok());
  // The new list is shorter than the one before it, so the old third item must go; otherwise
  // overlay.3 would still be found after loading.
  EXPECT_TRUE(workspace.setList("overlay", {odd, "/b.els"}).ok());

  WorkspaceFile::Load load = WorkspaceFile::loadFile(workspace.path());
  EXPECT_FALSE(load.problem);
  EXPECT_EQ(load.workspace.value("analysis.electrons"), "2");
  EXPECT_EQ(load.workspace.list("overlay"), (std::vector<std::string>{odd, "/b.els"}));
  EXPECT_FALSE(load.workspace.value("overlay.3"));
  // A key of a later version is kept when this one writes.
  dir.write("tarnivex-workspace.conf", fileText(workspace.path()) + "future.key = yes\n");
  load = WorkspaceFile::loadFile(workspace.path());
  // Setting an empty text removes the key: the next load finds no value, not an empty one.
  EXPECT_TRUE(load.workspace.set("analysis.electrons", "").ok());
  EXPECT_EQ(WorkspaceFile::loadFile(workspace.path()).workspace.value("future.key"), "yes");
  EXPECT_FALSE(WorkspaceFile::loadFile(workspace.path()).workspace.value("analysis.electrons"));
}

TEST(WorkspaceFileTest, AnUnchangedValueWritesNothing) {
  testing::TempDir dir;
  WorkspaceFile workspace(dir.file("tarnivex-workspace.conf"));
  EXPECT_TRUE(workspace.set("figure.width_cm", "16").ok());
  // With the file gone, any write would create it again, so an empty folder at the end proves that
  // neither call wrote. Setting an empty list where none is stored counts as unchanged too.
  ASSERT_EQ(::unlink(workspace.path().c_str()), 0);
  EXPECT_TRUE(workspace.set("figure.width_cm", "16").ok());
  EXPECT_TRUE(workspace.setList("overlay", {}).ok());
  EXPECT_TRUE(dir.entries().empty());
}

TEST(WorkspaceFileTest, WhatCannotBeReadIsReportedAndTheRestKept) {
  testing::TempDir dir;
  const std::string path = dir.file("tarnivex-workspace.conf");
  // A missing file is the normal first start and is no problem.
  EXPECT_FALSE(WorkspaceFile::loadFile(path).problem);

  dir.write("tarnivex-workspace.conf", "figure.width_cm = 12\nno equals here\n= 3\n");
  WorkspaceFile::Load load = WorkspaceFile::loadFile(path);
  ASSERT_TRUE(load.problem);
  EXPECT_NE(load.problem->problem.find("line 2: no \"=\""), std::string::npos)
      << load.problem->problem;
  EXPECT_NE(load.problem->problem.find("line 3: no key"), std::string::npos);
  EXPECT_EQ(load.workspace.value("figure.width_cm"), "12");

  ASSERT_EQ(::unlink(path.c_str()), 0);
  // A folder under the file's name makes both the reading and the later writing fail.
  ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
  load = WorkspaceFile::loadFile(path);
  ASSERT_TRUE(load.problem);
  EXPECT_EQ(load.problem->fallback, "The default workspace settings are used.");
  // A write that fails names the file and keeps the value.
  const WriteResult result = load.workspace.set("figure.width_cm", "10");
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.message.find("tarnivex-workspace.conf"), std::string::npos) << result.message;
  EXPECT_EQ(load.workspace.value("figure.width_cm"), "10");
}

}  // namespace
}  // namespace tarnivex
