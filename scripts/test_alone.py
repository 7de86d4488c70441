"""Runs test programs and test cases of a build folder each in a process of its own
(scripts/test-alone is the entry point, which sets up the display and sanitizers).

  programs  every CTest test alone (ctest -R '^name$'), once
  flaky     each entry of FLAKY alone, --repeat times (each run a fresh process)
  cases     with --cases: every GoogleTest case of every program alone, once

Runs go --jobs at a time; --select REGEX keeps the runs whose label matches (a label
is "alone NAME", "flaky NAME FILTER #N" or "case NAME CASE"). With --cpu each run's CPU time (user + system of the run and
every process it waited for: servers, tools, web engine helpers) is taken by
/usr/bin/time and the runs are listed by it at the end, the largest first: where a
test stage on few cores spends its time. A failing run's output is kept in <build>/test-alone/.
Prints one line per failure and closes with "N passed, N failed"; exits 1 on any
failure.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# Cases that once failed now and then, or only in some orders or alone: the CTest
# test (a sharded program by its base name, or one shard by its own name: then the
# shard's cases in its own order), a GoogleTest filter, and whether the cases of the
# filter run shuffled (each run its own seed, so the runs go through different
# orders of them in one process).
FLAKY = [
    ("app_group", "CreateCircleNames.*:CreateTopicViewControllerTest.*:EnterSectionBookLookupTest.*:EnterSectionViewControllerTest.*:GroupHomeActionsTest.*:GroupInFolderViewControllerTest.*:GroupInfoRows.*:GroupInfoScreensTest.*:GroupMarketTest.*:GroupMemberRowsTest.*:GroupOrderingTest.*:GroupQRCodeJoinViewControllerTest.*:GroupQRCodeViewControllerTest.*:GroupRowsTest.*:GroupSearchViewTest.*:MemberListScreensTest.*:MemberSearchTest.*:MyGroupViewControllerTest.*:MyTopicListViewControllerTest.*:NewTopicReplyBarTest.*:NewTopicReplyViewTest.*:PhoneSizes/TopicDetailHeightTest.*:PhoneSizes/TopicDetailRowTest.*:Phones/SectionTopicCellLayoutTest.*:Phones/SectionTopicRowSizesTest.*:QRCodeGeneratorTest.*:ReplyMineListTest.*:ReplyMineTableCellTest.*:ReportDetailViewControllerTest.*:SearchDetailTopicsViewTest.*:SearchTopicsViewTest.*:SectionTopicCellLayoutTest.*:SectionTopicCellTest.*:SectionTopicCellThumbnailTest.*:SectionTopicLists.*:SectionTopicRowSizesTest.*:SectionTopicRowSizesTextTest.*:TopTopicTableViewCellTest.*:TopicComposerPictures.*:TopicDetailHeightTest.*:TopicDetailImagesTest.*:TopicDetailPageShotTest.*:TopicDetailPicturesTest.*:TopicDetailRowActions.*:TopicDetailRowTest.*:TopicDetailTexts.*:TopicDraftsTest.*:TopicForwardedItems.*:TopicForwardingTest.*:TopicImagesTest.*:TopicPublisherTest.*:TopicPublishingServiceTest.*:TopicReplyActionsTest.*:TopicReplyListViewControllerTest.*:TopicReplyPagingTest.*:TopicReplyRatioUrl.*:TopicReplyTableViewCellTest.*:TopicRowsViewControllerTest.*:TopicSearchLayer.*:TransmitCenterTableViewCellTest.*:TransmitInfoViewTest.*:TransmitSqliteTest.*", False),
    ("platform_media", "Fixtures/GstMovieSourceTest.*/mp4", False),
    ("app_course", "TeacherHomeBadReplies.*", False),
    ("app_course", "TeacherHome*", True),
    ("app_shelf", "ShelfDatabaseTest.TwoWritersOnTwoThreadsBothLand", False),
    ("e2e", "ContactsRoad.TheHomeItem*", False),
    ("e2e", "WebAppCommandsRoad.*:ContactsRoad.TheHomeItem*", True),
    ("e2e", "AcademicRoad.ABooksFavouriteComments*", False),
    ("e2e", "PlayerRoad.*", False),
    ("platform_media", "Fixtures/GstMovieSourceTest.OtherRatesStretchTheSoundAndKeepItsPitch/hls", False),
    ("app_course", "TeacherDirectoryScreen.TheClassBarFollowsTheNumberOfClasses", False),
    ("app_course", "StudentHomeScreens.TheMemberCheckChoosesTheModeAndTheOpennessTheBrowseList", False),
    ("app_course", "CourseChapterRow.*:CourseFunctionBarTest.*:CourseLockTexts.*:StudentClazzProgressBar.*:StudentHomeRules.*:StudentHomeScreens.*:StudentHomeService.*:StudentUnlockPanel.*:TeacherClassRow.*:TeacherDirectoryScreen.*:TeacherDirectoryService.*:TeacherFunctionButton.*:TeacherHomeBadReplies.*:TeacherHomeScreensTest.*:TeacherJobListsTest.*:TeacherLessonPlanRow.*:TeacherStatisticsByName.*:TeacherStatisticsOnEngine.*:TeacherWebPageTest.*", True),
    ("app_epub", "EpubReaderFixture.LeavingReleasesOnceAfterThePaginationThreadHasEnded", False),
    ("e2e", "ContactsRoad.*", False),
    ("e2e", "TeacherHomeRoad.*", False),
    ("e2e", "MessagesTabRoad.TheGroupChatsSettingsRenameShowTheCodesRemoveAndDissolve", False),
    ("app_chat", "ChatScreenTest.OpenersMakeTheScreenByName", False),
    ("platform_media", "Fixtures/GstMovieSourceTest.*/hls", False),
    ("platform_ui", "WebEngineLocalServiceTest.PagesLoadTheirScriptStyleAndPicturesFromTheirOwnHost", False),
    ("app_webapp", "WebAppShelfTest.*", True),
    ("app_subscriptions", "UserBookShelfViewTest.*:UserSubscribedResViewTest.*", True),
    ("platform_kits", "ChatConversations.*:ChatFiles.*:ChatGroups.*:ChatLinkFailures.*:ChatMessaging.*:ChatOffline.*:ChatPayload.*:ChatReadMark.*:ChatServerStart.*:ChatSession.*:ChatStoreUnread.*:DeviceManager.*:Servers/ChatLinkFailures.*:Servers/ChatMessaging.*:Servers/ChatOffline.*", False),
    ("e2e", "TeacherStatisticsRoad.*", False),
    ("e2e", "RichTextTestPageRoad.*", False),
    ("e2e_chains", "Table/ChainsRoad.EndsOnItsScreen/ChatMemberCategoryViewController", False),
    ("e2e", "PageBookRoad.NotesDrawnOnAPageAreKeptAndListed", False),
    ("app_notes", "NotePraiseListTest.*", False),
    ("e2e", "GroupChatRoad.AVoiceCards*", False),
    ("app_chat", "ChatScreenTest.AMessageWhileReadingOlderRows*", False),
    ("platform_ui", "WebEnginePageHostTest.ADragOrTheWheelOnTheNativeHeader*", False),
    ("app_webapp", "MySubscriptionTest.AnAppBoundOrUnbound*", False),
    ("e2e", "EpubRoad.TheSampleBooksOpenTurnChangeAndLeave", False),
    ("e2e", "MessagesTabRoad.ChatsAndRemindersCountAndTheTabBadgeFollows", False),
    ("app_shell", "ShareLinksTest.*", True),
    ("platform_ui", "WebEnginePageHostTest.APageKeptOffTheNetwork*", False),
    ("app_course", "ChapterWorkOnEngine.*", False),
    ("app_epub", "EpubReaderFixture.TheMiddleOfThePageTogglesTheBarsAndTheOuterSixthsTurn", False),
    ("app_bookstore", "CalibreCatalogue.*", False),
    ("app_me", "UserCenterViewControllerTest.*", False),
]

SHARD_VARIABLES = ("GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX")


class Test:
    def __init__(self, entry):
        self.name = entry["name"]
        self.command = entry.get("command")  # none when the program is not built
        self.environment = {}
        self.timeout = 900.0
        self.directory = None
        for prop in entry.get("properties", []):
            if prop["name"] == "ENVIRONMENT":
                for pair in prop["value"]:
                    key, _, value = pair.partition("=")
                    self.environment[key] = value
            elif prop["name"] == "TIMEOUT":
                self.timeout = float(prop["value"])
            elif prop["name"] == "WORKING_DIRECTORY":
                self.directory = prop["value"]

    def base_name(self):
        match = re.fullmatch(r"(.+)_\d+of\d+", self.name)
        return match.group(1) if match and "GTEST_TOTAL_SHARDS" in self.environment else self.name


def ctest_tests(build):
    listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True,
                             capture_output=True, text=True).stdout
    return [Test(entry) for entry in json.loads(listing)["tests"]]


def programs_of(tests):
    """One test per program: the shards of a program run the same cases."""
    programs = {}
    for test in tests:
        programs.setdefault(test.base_name(), test)
    return programs


class Run:
    def __init__(self, label, argv, environment, directory, timeout, needs_a_test=False):
        self.label, self.argv, self.environment = label, argv, environment
        self.directory, self.timeout, self.needs_a_test = directory, timeout, needs_a_test
        self.cpu = None  # user and system seconds, with --cpu


def timed(run, logs):
    """The run under /usr/bin/time, its figures to a file of its own."""
    run.times = os.path.join(logs, "times-%d.txt" % id(run))
    run.argv = ["/usr/bin/time", "-f", "%U %S", "-o", run.times] + run.argv
    return run


def read_times(run):
    """The run's CPU seconds (user + system), or none when /usr/bin/time left no figures."""
    try:
        with open(run.times) as figures:
            lines = [line for line in figures.read().splitlines() if line.strip()]
        os.remove(run.times)
        user, system = lines[-1].split()[:2]
        return float(user) + float(system)
    except (OSError, ValueError, IndexError):
        return None


def case_run(test, gtest_filter, label, home_root, seed=None, keep_shard=False):
    environment = {k: v for k, v in test.environment.items() if keep_shard or k not in SHARD_VARIABLES}
    # A home of the run's own: runs of one program go side by side.
    environment["QM_HOME"] = tempfile.mkdtemp(prefix="home-", dir=home_root)
    argv = [test.command[0], "--gtest_filter=" + gtest_filter] + [
        a for a in test.command[1:] if not a.startswith("--gtest_filter")]
    if seed is not None:
        argv += ["--gtest_shuffle", "--gtest_random_seed=%d" % seed]
    return Run(label, argv, environment, test.directory, test.timeout, needs_a_test=True)


def execute(run, logs):
    environment = dict(os.environ)
    environment.update(run.environment)
    started = time.monotonic()
    try:
        done = subprocess.run(run.argv, cwd=run.directory, env=environment, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=run.timeout)
        output, code = done.stdout.decode(errors="replace"), done.returncode
    except subprocess.TimeoutExpired as expired:
        output = (expired.stdout or b"").decode(errors="replace") + "\n(timed out)\n"
        code = "timeout"
    reason = None
    if code != 0:
        reason = "exit %s" % code
    elif run.needs_a_test and not re.search(r"\[  PASSED  \] [1-9]", output):
        reason = "the filter matched no test"
    if getattr(run, "times", None):
        run.cpu = read_times(run)
    home = run.environment.get("QM_HOME", "")
    if home.startswith(logs):
        shutil.rmtree(home, ignore_errors=True)
    if reason:
        log = os.path.join(logs, re.sub(r"[^A-Za-z0-9_.-]+", "_", run.label) + ".log")
        with open(log, "w") as out:
            out.write(" ".join(run.argv) + "\n\n" + output)
        return "%s: %s (%s)" % (run.label, reason, log)
    run.wall = time.monotonic() - started
    return "ok %.0f s" % run.wall


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--cases", action="store_true", help="also every case of every program alone")
    parser.add_argument("--repeat", type=int, default=20, help="runs of each flaky case")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--only", choices=["programs", "flaky", "cases"], action="append",
                        help="run only these parts")
    parser.add_argument("--cpu", action="store_true", help="list the runs by their CPU time at the end")
    parser.add_argument("--select", metavar="REGEX", help="only the runs whose label matches (re.search)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    parts = args.only or ["programs", "flaky"] + (["cases"] if args.cases else [])

    logs = os.path.join(build, "test-alone")
    shutil.rmtree(logs, ignore_errors=True)
    os.makedirs(logs)
    tests = ctest_tests(build)
    programs = programs_of(tests)

    runs = []
    if "programs" in parts:
        for test in tests:
            runs.append(Run("alone " + test.name,
                            ["ctest", "-R", "^%s$" % re.escape(test.name), "--output-on-failure",
                             "--timeout", "%d" % test.timeout], {}, build, test.timeout + 60))
    if "flaky" in parts:
        shards = {test.name: test for test in tests if test.base_name() != test.name}
        for name, gtest_filter, shuffled in FLAKY:
            test = shards.get(name) or programs.get(name)
            if not test or not test.command:
                print("test-alone: no test %s built in %s" % (name, build), file=sys.stderr)
                return 2
            for index in range(args.repeat):
                runs.append(case_run(test, gtest_filter,
                                     "flaky %s %s #%d" % (name, gtest_filter, index + 1), logs,
                                     seed=index + 1 if shuffled else None, keep_shard=name in shards))
    if "cases" in parts:
        for name, test in sorted(programs.items()):
            if not test.command:
                print("test-alone: %s is not built" % name, file=sys.stderr)
                return 2
            listing = subprocess.run([test.command[0], "--gtest_list_tests"], cwd=test.directory,
                                     env={**os.environ, **test.environment}, capture_output=True, text=True)
            suite = None
            for line in listing.stdout.splitlines():
                if not line.strip() or line.startswith("Running main"):
                    continue
                if not line.startswith(" "):
                    suite = line.split("#")[0].strip()
                elif suite:
                    case = suite + line.split("#")[0].strip()
                    runs.append(case_run(test, case, "case %s %s" % (name, case), logs))

    if args.select:
        runs = [run for run in runs if re.search(args.select, run.label)]
    if args.cpu:
        runs = [timed(run, logs) for run in runs]
    print("test-alone: %d runs, %d at a time (%s)" % (len(runs), args.jobs, ", ".join(parts)), flush=True)
    passed, failures, flaky = 0, [], {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(execute, run, logs): run for run in runs}
        for future in concurrent.futures.as_completed(futures):
            run, result = futures[future], future.result()
            ok = result.startswith("ok ")
            if run.label.startswith("flaky "):
                counts = flaky.setdefault(run.label.rsplit(" #", 1)[0], [0, 0])
                counts[0 if ok else 1] += 1
            if ok:
                passed += 1
            else:
                failures.append(result)
                print("FAILED " + result, flush=True)
    for label, (good, bad) in sorted(flaky.items()):
        print("%s: %d of %d passed" % (label, good, good + bad))
    if args.cpu:
        measured = sorted((run for run in runs if run.cpu is not None), key=lambda run: -run.cpu)
        print("cpu s   wall s  run")
        for run in measured:
            print("%7.1f %7.1f  %s" % (run.cpu, getattr(run, "wall", float("nan")), run.label))
        print("%7.1f          all %d measured runs" % (sum(run.cpu for run in measured), len(measured)))
    print("%d passed, %d failed" % (passed, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
