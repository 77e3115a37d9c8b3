#include "game/util/LevelBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <queue>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "game/core/GameDataManager.h"

namespace {

// The save file as it was when the search began. A finished run merges and saves its result, and
// the next run would start from that progress (pickups of earned objectives hidden, boosts that
// need them shown): every search run starts from the same saved progress instead, and the file is
// left as it was found.
class SaveFileSnapshot {
public:
    bool Take(std::string& error) {
        _path = GameDataManager::SaveFilePath();
        std::error_code ec;
        _existed = std::filesystem::exists(_path, ec);
        _stamp = Stamp();
        if (!_existed) return true;
        std::ifstream in(_path, std::ios::binary);
        _bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.eof() && in.fail()) {
            error = _path + ": cannot read the save file";
            return false;
        }
        return true;
    }
    // Call after each run: a finished run saves, and anything else that wrote the file shows in its
    // time stamp.
    void RunEnded(bool finished) { _changed = _changed || finished || Stamp() != _stamp; }

    bool Restore(std::string& error) {
        if (!_changed) return true;
        std::error_code ec;
        if (!_existed) {
            std::filesystem::remove(_path, ec);
        } else {
            // Through a temporary file of its own and a rename, as every save is written.
            std::string failure;
            if (!engine::WriteFileAtomically(_path, std::string_view(_bytes.data(), _bytes.size()), &failure)) {
                error = _path + ": cannot put back the save file as the search found it (" + failure + ")";
                return false;
            }
        }
        if (ec) {
            error = _path + ": cannot put back the save file as the search found it (" + ec.message() + ")";
            return false;
        }
        _changed = false;
        _stamp = Stamp();
        return true;
    }

private:
    std::string _path;
    bool _existed = false;
    // The file's last write time; the minimum when there is no file.
    std::filesystem::file_time_type Stamp() const {
        std::error_code ec;
        const auto time = std::filesystem::last_write_time(_path, ec);
        return ec ? std::filesystem::file_time_type::min() : time;
    }

    std::string _bytes;
    bool _changed = false;
    std::filesystem::file_time_type _stamp;
};

using Action = InputScript::ActionEnum;

// One candidate script and how its search run ended.
struct Candidate {
    InputScript script;
    float x = 0;           // the furthest right it touched ground (world units): the progress measure
    float endX = 0;        // where the run ended (a fall ends further right than the ledge it missed)
    float progress = 0;    // 0..1
    int failFrame = 0;     // the frame of the death, or the last frame it moved before getting stuck
    bool finished = false;
    int pickups = 0;            // coins, crystals and the extra star picked
    int pickupsOnOffer = 0;     // the coins, crystals and extra star the run shows
    int lastPressFrame = -1;    // the last jump+ or switch
    int lastReleaseFrame = -1;  // the last jump-
    int order = 0;              // when it was made (0 for the first)
};

// Furthest right first, in half-unit steps; among those the script made first. Children are made
// earliest frame first and simplest move first, so among scripts that land on the same platform
// the one that jumps from the ledge wins over one that drops off and uses its air jump.
struct ByPromise {
    static int Bucket(float x) { return static_cast<int>(std::floor(x * 2)); }
    bool operator()(const Candidate& a, const Candidate& b) const {
        if (Bucket(a.x) != Bucket(b.x)) return Bucket(a.x) < Bucket(b.x);
        return a.order > b.order;
    }
};

enum class MoveEnum { TapJump, FullJump, DoubleJump, Switch };
constexpr MoveEnum kMoves[] = {MoveEnum::Switch, MoveEnum::FullJump, MoveEnum::TapJump, MoveEnum::DoubleJump};

class BestFirstSearch {
public:
    BestFirstSearch(const LevelBot::Options& options, LevelBot::Result& result) : _options(options), _result(result) {}

    bool Run(std::string& error) {
        if (!_saveFile.Take(error)) return false;
        const bool searched = Search(error);
        std::string restoreError;
        if (!_saveFile.Restore(restoreError) && searched) {
            error = restoreError;
            return false;
        }
        return searched;
    }

private:
    bool Search(std::string& error) {
        _start = std::chrono::steady_clock::now();
        _lastReport = _start;
        Candidate root;
        root.script = _options.start;
        for (InputScript::Entry& e : root.script.entries) {
            e.line = std::max(e.line, 1);  // the start's own entries: never dropped (added moves have line 0)
            if (e.action == Action::JumpRelease) root.lastReleaseFrame = std::max(root.lastReleaseFrame, e.frame);
            else root.lastPressFrame = std::max(root.lastPressFrame, e.frame);
        }
        if (!Judge(root, error)) return false;
        _best = root;
        std::priority_queue<Candidate, std::vector<Candidate>, ByPromise> frontier;
        if (root.finished && Finished(root, frontier)) return Finish(_bestFinished, error);
        frontier.push(root);
        while (!frontier.empty() && !OverBudget()) {
            Candidate parent = frontier.top();
            frontier.pop();
            // Going for pickups, a move may start anywhere after the script's last one.
            const int window = _options.collectPickups ? parent.failFrame : LevelBot::kWindowFrames;
            const int firstFrame = std::max({0, parent.failFrame - window, parent.lastPressFrame + 1});
            for (int frame = firstFrame; frame < parent.failFrame && !OverBudget(); frame += LevelBot::kFrameStep) {
                for (MoveEnum move : kMoves) {
                    if (_options.noSwitch && move == MoveEnum::Switch) continue;
                    Candidate child;
                    if (!Extend(parent, move, frame, child)) continue;
                    child.order = ++_made;
                    if (!Judge(child, error)) return false;
                    if (child.finished) {
                        if (Finished(child, frontier)) return Finish(_bestFinished, error);
                        continue;
                    }
                    if (child.x <= parent.x + LevelSimulation::kStallDistance &&
                        child.endX <= parent.endX + LevelSimulation::kStallDistance)
                        continue;
                    if (!_seen.insert({child.failFrame, Key(child.x), Key(child.endX)}).second) continue;
                    if (child.x > _best.x) _best = child;
                    frontier.push(std::move(child));
                }
            }
        }
        if (_haveFinished) return Finish(_bestFinished, error);
        // Out of budget, or every script tried: the one that got furthest, as far as it goes.
        _result.found = false;
        _result.script = _best.script;
        if (!Replay(_best.script, _result.run, error)) return false;
        Report(true);
        return true;
    }

    // A script that finishes: the answer, unless the search goes for pickups and some are left; then
    // the best finish so far (most pickups, then fastest) and a script to extend before its finish.
    bool Finished(Candidate& c, std::priority_queue<Candidate, std::vector<Candidate>, ByPromise>& frontier) {
        if (!_options.collectPickups) {
            _bestFinished = c;
            return true;
        }
        if (!_haveFinished || c.pickups > _bestFinished.pickups ||
            (c.pickups == _bestFinished.pickups && c.failFrame < _bestFinished.failFrame)) {
            _bestFinished = c;
            _haveFinished = true;
        }
        if (c.pickups >= c.pickupsOnOffer) return true;
        if (_seen.insert({c.failFrame, Key(c.x), -1 - c.pickups}).second) frontier.push(c);
        return false;
    }

    // A copy of the parent's script with one more move starting at `frame`; false when the move
    // would not come after the parent's own moves.
    static bool Extend(const Candidate& parent, MoveEnum move, int frame, Candidate& child) {
        std::vector<InputScript::Entry> added;
        if (move == MoveEnum::Switch) {
            if (frame <= parent.lastPressFrame) return false;
            added.push_back({frame, Action::Switch, 0});
        } else {
            if (frame <= parent.lastPressFrame || frame <= parent.lastReleaseFrame) return false;
            const int hold = move == MoveEnum::TapJump ? LevelBot::kTapHoldFrames : LevelBot::kFullHoldFrames;
            added.push_back({frame, Action::JumpPress, 0});
            added.push_back({frame + hold, Action::JumpRelease, 0});
            if (move == MoveEnum::DoubleJump) {
                added.push_back({frame + LevelBot::kDoubleJumpGapFrames, Action::JumpPress, 0});
                added.push_back({frame + LevelBot::kDoubleJumpGapFrames + hold, Action::JumpRelease, 0});
            }
        }
        child = Candidate{};
        child.script.entries = parent.script.entries;
        child.lastPressFrame = parent.lastPressFrame;
        child.lastReleaseFrame = parent.lastReleaseFrame;
        for (const InputScript::Entry& e : added) {
            // Keep frame order; an entry of the same frame as an older one goes after it.
            auto at = std::upper_bound(child.script.entries.begin(), child.script.entries.end(), e.frame,
                                       [](int f, const InputScript::Entry& x) { return f < x.frame; });
            child.script.entries.insert(at, e);
            if (e.action == Action::JumpRelease) child.lastReleaseFrame = std::max(child.lastReleaseFrame, e.frame);
            else child.lastPressFrame = std::max(child.lastPressFrame, e.frame);
        }
        return true;
    }

    LevelSimulation::Options RunOptions(const InputScript& script) const {
        LevelSimulation::Options run;
        run.sceneName = _options.sceneName;
        run.worldNum = _options.worldNum;
        run.levelNum = _options.levelNum;
        run.maxSeconds = _options.maxSeconds;
        run.script = script;
        run.quitWhenDone = false;  // search runs leave the data folder as they found it
        return run;
    }

    // One search run of the candidate's script: fills in how it ended.
    bool Judge(Candidate& c, std::string& error) {
        LevelSimulation::Options run = RunOptions(c.script);
        run.endAtFirstDeath = true;
        run.stallSeconds = LevelBot::kStallSeconds;
        LevelSimulation::Result r;
        if (!_saveFile.Restore(error) || !LevelSimulation::Run(run, r, error)) return false;
        _saveFile.RunEnded(r.finished);
        ++_result.progress.runs;
        c.finished = r.finished;
        c.progress = r.progress;
        c.pickups = r.coinsPicked + r.crystalsPicked + (r.extraStar ? 1 : 0);
        c.pickupsOnOffer = r.pickupsShown;
        c.x = r.furthestGroundedX + (_options.collectPickups ? LevelBot::kPickupWorth * c.pickups : 0.0f);
        c.endX = r.endX;
        c.failFrame = r.stalled ? r.stallFrame : r.frames - 1;
        for (const LevelSimulation::Event& e : r.events)
            if (e.event == "death") {
                c.failFrame = e.frame;
                break;
            }
        _result.progress.bestProgress = std::max(_result.progress.bestProgress, r.progress);
        Report(false);
        return true;
    }

    bool Replay(const InputScript& script, LevelSimulation::Result& run, std::string& error) {
        if (!_saveFile.Restore(error) || !LevelSimulation::Run(RunOptions(script), run, error)) return false;
        _saveFile.RunEnded(run.finished);
        return true;
    }

    // Drops every move the run can do without, last first: a script that finishes stays one that
    // finishes, with no stray presses (a double jump where one jump does, a switch that changes nothing).
    bool Simplify(InputScript& script, std::string& error) {
        const int pickups = _foundPickups;
        for (int move = static_cast<int>(script.entries.size()) - 1; move >= 0; --move) {
            const InputScript::Entry& e = script.entries[move];
            if (e.action == Action::JumpRelease || e.line != 0) continue;
            Candidate without;
            without.script = script;
            auto& entries = without.script.entries;
            if (e.action == Action::JumpPress) {
                auto release = std::find_if(entries.begin() + move + 1, entries.end(),
                                            [](const InputScript::Entry& x) { return x.action == Action::JumpRelease; });
                if (release != entries.end()) entries.erase(release);
            }
            entries.erase(entries.begin() + move);
            if (!Judge(without, error)) return false;
            if (without.finished && (!_options.collectPickups || without.pickups >= pickups))
                script = std::move(without.script);
        }
        return true;
    }

    bool Finish(const Candidate& c, std::string& error) {
        _result.found = true;
        _result.script = c.script;
        _foundPickups = c.pickups;
        if (!Simplify(_result.script, error)) return false;
        if (!Replay(_result.script, _result.run, error)) return false;
        _result.progress.bestProgress = 1.0f;
        Report(true);
        return true;
    }

    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }
    bool OverBudget() const {
        return Elapsed() >= _options.budgetSeconds ||
               (_options.maxRuns > 0 && _result.progress.runs >= _options.maxRuns);
    }

    void Report(bool last) {
        const auto now = std::chrono::steady_clock::now();
        if (!last && now - _lastReport < std::chrono::seconds(1)) return;
        _lastReport = now;
        _result.progress.elapsedSeconds = Elapsed();
        if (_options.onProgress) _options.onProgress(_result.progress);
    }

    const LevelBot::Options& _options;
    LevelBot::Result& _result;
    SaveFileSnapshot _saveFile;
    Candidate _best;
    Candidate _bestFinished;
    bool _haveFinished = false;
    int _made = 0;
    int _foundPickups = 0;
    static int Key(float x) { return static_cast<int>(std::lround(x * 20)); }  // 1/20 units
    std::set<std::tuple<int, int, int>> _seen;  // (failure frame, x, end x) of kept scripts
    std::chrono::steady_clock::time_point _start, _lastReport;
};

}  // namespace

bool LevelBot::Search(const Options& options, Result& result, std::string& error) {
    result = Result{};
    BestFirstSearch search(options, result);
    return search.Run(error);
}
