// A sandbox for tests that let random input loose on the whole program: a fresh
// working directory with empty levels above it for file dialogs to wander up in,
// the test that tells when a file dialog lists a directory outside it, and the
// loop that runs the program until the random input is used up.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>

#include "app/alg_app.h"
#include "framework/application.h"
#include "framework/file_dialog.h"
#include "framework/terminal/headless_terminal.h"

namespace app::test {

// A fresh directory with empty levels above the working one, for file dialogs
// to wander up in (a pupil may save wherever he likes); removed afterwards.
class WorkingDirectory {
 public:
  static constexpr int kDepth = 8;

  WorkingDirectory() : saved_(std::filesystem::current_path()) {
    std::string pattern = "/tmp/kvarelon-monkey-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    root_ = pattern;
    std::filesystem::path deepest = root_;
    for (int i = 0; i < kDepth; ++i) deepest /= "d";
    std::filesystem::create_directories(deepest);
    std::filesystem::current_path(deepest);
  }
  ~WorkingDirectory() {
    std::filesystem::current_path(saved_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // Where file dialogs may go: the levels below the top one.
  std::filesystem::path Sandbox() const { return root_ / "d"; }

  // What was written at the top of the chain of levels, outside the sandbox.
  std::string WrittenAtTop() const {
    std::string found;
    for (const auto& entry : std::filesystem::directory_iterator(root_))
      if (entry.path().filename() != "d") found += entry.path().string() + "\n";
    return found;
  }

 private:
  std::filesystem::path saved_;
  std::filesystem::path root_;
};

// Runs the program on a random-input terminal, started again whenever the random
// input quits it, until the input is used up; the closing keys must end it, and
// nothing may be written above the sandbox.
template <class Monkey>
void RunUntilFinished(Monkey& term, const WorkingDirectory& dir) {
  for (;;) {
    bool quit = false;
    {
      AlgApp app(term);
      app.Run();
      quit = !app.InputEnded();
    }
    if (term.Hung()) break;
    if (!quit) {
      ADD_FAILURE() << "Esc, Alt+X and No did not end the program\n"
                    << term.Trace() << "\n"
                    << term.Dump();
      break;
    }
    if (term.Finished()) break;
  }
  EXPECT_EQ(dir.WrittenAtTop(), "") << term.Trace();
}

// True while the top view is a file dialog listing a directory outside `sandbox`.
inline bool ListsOutsideSandbox(const std::filesystem::path& sandbox) {
  fw::Application* app = fw::Application::Instance();
  const auto* dialog = app ? dynamic_cast<const fw::FileDialog*>(app->TopView()) : nullptr;
  if (!dialog) return false;
  const std::filesystem::path listed = dialog->Directory().lexically_normal();
  const auto [inSandbox, inListed] =
      std::mismatch(sandbox.begin(), sandbox.end(), listed.begin(), listed.end());
  return inSandbox != sandbox.end();
}

// What both random-input terminals share: each look of the program at the
// terminal is counted, and past `lookLimit` the hang is reported once and the
// terminal answers as a closed one would; the last things done are kept for the
// report; a file dialog outside the sandbox gets Esc for any input.
class RandomInputTerminal : public fw::HeadlessTerminal {
 public:
  RandomInputTerminal(long lookLimit, std::filesystem::path sandbox, std::string traceTitle)
      : fw::HeadlessTerminal(80, 25),
        lookLimit_(lookLimit),
        sandbox_(std::move(sandbox)),
        traceTitle_(std::move(traceTitle)) {}

  bool Hung() const { return hung_; }
  void Delay(int ms) override {
    Look();
    fw::HeadlessTerminal::Delay(ms);
  }
  std::string Trace() const {
    std::string out = traceTitle_;
    for (const std::string& t : trace_) out += "\n  " + t;
    return out;
  }

 protected:
  // Counts a look; true once the program has looked too often without ending.
  bool Look() {
    if (!hung_ && ++looks_ > lookLimit_) {
      hung_ = true;
      ADD_FAILURE() << "the program kept looking at the terminal without ending\n"
                    << Trace() << "\n"
                    << Dump();
    }
    return hung_;
  }
  void Note(std::string what) {
    trace_.push_back(std::move(what));
    if (trace_.size() > 40) trace_.pop_front();
  }
  // Turns `event` into Esc while a file dialog lists a directory outside the
  // sandbox (the pupil thinks better of it); true when it did.
  bool KeepInSandbox(fw::Event& event) const {
    if (!ListsOutsideSandbox(sandbox_)) return false;
    event = {};
    event.what = fw::evKeyDown;
    event.keyDown = {fw::kbEsc, 0};
    return true;
  }

  bool hung_ = false;
  long busyLooks_ = 0;  // looks while the program runs without waiting

 private:
  long lookLimit_;
  long looks_ = 0;
  std::filesystem::path sandbox_;
  std::string traceTitle_;
  std::deque<std::string> trace_;
};

}  // namespace app::test
