/*
 * Turns a text table of screen names and routes into ScreenReach records, and prints a record back
 * as one line of text. The first call to all() reads the table row by row, hands the part behind
 * the tab to parse(), and keeps the result for the rest of the program; of() searches that same
 * list. parse() looks for a worded way first, then cuts a tap chain into steps and checks its
 * start against tabs(), so the tab list has to agree with the table. text() goes the other way but
 * leaves the steps' screens out. The shared lists are built on first use and constant afterwards.
 */
#include "app/shell/screens/ScreenReach.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "platform/core/Strings.h"

namespace screen_reach_detail {

// Every screen the client registers and how a person reaches it, a line each: the
// screen's name, a tab, then its way (ScreenReach::parse). A chain names the screen a
// step opens in brackets where it is not the line's own; the sample data that leads
// there (the demo account "demo" / "read2026", unless the note says otherwise) is
// the local service's.
constexpr const char* kTable = R"table(
AboutViewController	首页 → 头像 [UserCenterViewController] → 设置 [SetupViewController] → 关于
AccountVerificationViewController	首页 → 借阅证服务 [InvitationCodeViewController] → ⌨ QCLIB2026 → 确定 ; a user without an invitation code types the library's code, the login "newcomer" / "join2026"
AcademicViewController	首页 → 学术资源
AddFileViewController	笔记 → 个人 [MyNotesViewController] → + → 新建文件夹
AddFriendsViewController	首页 → 头像 [UserCenterViewController] → 好友 [FriendsViewController] → +
AppMarketViewController	首页 → 资源市场 [MySubscribeMarket] → 应用
AreaListViewController	push: the login screen's area row, when the client starts without a user
AudioPlayerViewController	首页 → 有声读物 [MediaShelfViewController] → 三国演义（评书）
BookDetailCon	首页 → 资源市场 [MySubscribeMarket] → 书城 [BookStoreRecommendCon] → 小城散记 · 第1卷
BookListController	首页 → 资源市场 [MySubscribeMarket] → 书城 [BookStoreRecommendCon] → 查看更多
BookScanController	首页 → 签到 ; the scanner in its sign-in mode; the home page's scan button opens it for ISBN codes
BookStoreRecommendCon	首页 → 资源市场 [MySubscribeMarket] → 书城
BorrowInforViewController	首页 → 头像 [UserCenterViewController] → 借阅信息
CSResourceListViewController	首页 → 云盘 [CloudStorgeViewController] → 春江阅览
ChangeInvitationCodeViewController	首页 → 头像 [UserCenterViewController] → 邀请码
ChapterWorkViewController	首页 → 线性代数 [StudentCourseDetailViewController] → 2.1 矩阵的运算 [MyClassChapterStudyViewController] → ✎ 2.1 矩阵的运算 课后作业 ; the course home asks for the captcha "k7p2" first
ChatCourseViewController	no entry: a course category's row in 消息 opens it; a class without a group chat opens its course home now, and the sample data has no such row
ChatMemberCategoryViewController	消息 → + → 发起群聊
CheckResultViewController	首页 → 签到 [BookScanController] → shown to the camera: a class's sign-in code
CloudStorgeViewController	首页 → 云盘
ContactsMainViewController	首页 → 通讯录
CourseDetailViewController	no entry: the older course home, opened only by name
CourseGroupChatDetailViewController	首页 → 高数三班 [SimpleChatViewController] → … → 课程信息 ; the class chat of a studied course
CourseMoviePlayerViewController	首页 → 线性代数 [StudentCourseDetailViewController] → 1.1 二阶行列式 [MyClassChapterStudyViewController] → ▶ 播放视频：二阶行列式
CreateCircleViewController	首页 → 我的小组 [MyGroupViewController] → + → 新建小组
CreateDeptViewController	首页 → 通讯录 [ContactsMainViewController] → 自建通讯录 [MyContactsViewController] → + → 创建部门
CreateFolderViewController	首页 → 我的小组 [MyGroupViewController] → + → 新建文件夹
CreateFriendGroupViewController	no entry: made only from the friend-group list, which nothing opens
CreateGroupDetailViewController	首页 → 我的小组 [MyGroupViewController] → + → 新建小组 [CreateCircleViewController] → ⌨ 周末读书会 → 确定
CreatePersonViewController	首页 → 通讯录 [ContactsMainViewController] → 自建通讯录 [MyContactsViewController] → + → 添加个人
CreateResAreaViewController	我的 → ⇠ 常用工具 → 发布 ; a folder row's menu, opened by a swipe to the left
CreateTopicViewController	首页 → 我的小组 [MyGroupViewController] → 青川读书会 [EnterSectionViewController] → ✎ ; the pencil at the top right of a group's page
DepartmentViewController	首页 → 通讯录 [ContactsMainViewController] → 文学院
DetailViewController	首页 → 学术资源 [AcademicViewController] → 图书馆学导论（第1卷）
DirForTeaViewController	首页 → 阅读与写作 [NewTeacherCourseDetailViewController] → 课程目录 ; a teacher's account
DownloadSettingsViewController	首页 → 头像 [UserCenterViewController] → 设置 [SetupViewController] → 离线设置
DownloadViewController	首页 → 头像 [UserCenterViewController] → 设置 [SetupViewController] → 离线下载
EditLessonPlanViewController	no entry: a screen of the older teacher course home, which nothing opens
EnterSectionViewController	首页 → 我的小组 [MyGroupViewController] → 青川读书会
EventBeautifulCampusController	首页 → 最美图书馆
FocusMainPageViewController	no entry: the root of the focus tab, a tab this version does not build (its stack stays empty)
FriendCheckListViewController	消息 → 好友验证 ; the row shows while a friend request waits
FriendGroupListViewController	no entry: opened only by name; the friend groups are kept from the note sharing screens
FriendsViewController	首页 → 头像 [UserCenterViewController] → 好友
GMemberListViewController	首页 → 头像 [UserCenterViewController] → 好友 [FriendsViewController] → + [AddFriendsViewController] → 单位通讯录 [MyContactsViewController] → 小组 [GroupListViewController] → 青川读书会
GroupActivityViewController	首页 → 头像 [UserCenterViewController] → 好友 [FriendsViewController] → 好友动态
GroupChatDetailViewController	首页 → 我的小组 [MyGroupViewController] → 图书馆读书角 [EnterSectionViewController] → … → 一键群聊 [SimpleChatViewController] → …
GroupChatMemberListViewController	no entry: the course sheet of a class chat lists "成员" only for the chat's owner, whose top-bar button opens the course-group settings instead of the sheet
GroupChatQRCodeJoinViewController	首页 → + → 扫一扫 [BookScanController] → shown to the camera: a group chat's join code ; the code of the class chat 高数三班
GroupCheckListViewController	消息 → 小组验证
GroupDetailInfoViewController	首页 → 我的小组 [MyGroupViewController] → 青川读书会 [EnterSectionViewController] → … → 小组详情
GroupInfoOptionViewController	首页 → 我的小组 [MyGroupViewController] → 青川读书会 [EnterSectionViewController] → … → 小组设置
GroupInfoViewController	no entry: the older group information screen; only the older teacher course home opens it, and nothing opens that
GroupListViewController	首页 → 头像 [UserCenterViewController] → 好友 [FriendsViewController] → + [AddFriendsViewController] → 单位通讯录 [MyContactsViewController] → 小组
GroupMemberListViewController	首页 → 我的小组 [MyGroupViewController] → 青川读书会 [EnterSectionViewController] → … → 小组详情 [GroupDetailInfoViewController] → 创建者、管理员 [SetManagerViewController] → 添加管理员
GroupQRCodeJoinViewController	首页 → + → 扫一扫 [BookScanController] → shown to the camera: a group's join code ; the code of the group 校园跑团, which its details show
GroupQRCodeViewController	首页 → 头像 [UserCenterViewController] → 林晓 [UserInforViewController] → 二维码 ; the user's own code; 小组详情 shows a group's code itself
ImagePreviewViewController	首页 → 我的小组 [MyGroupViewController] → 图书馆读书角 [EnterSectionViewController] → 本周好书推荐 [TopicReplyListViewController] → ▣ 本周好书推荐 ; the picture of a topic on its page
InvitationCodeViewController	首页 → 借阅证服务 ; a user without an invitation code, the login "newcomer" / "join2026"
InviteGroupMemberViewController	首页 → 我的小组 [MyGroupViewController] → 青川读书会 [EnterSectionViewController] → … → 小组详情 [GroupDetailInfoViewController] → 添加成员
JoinCircleCategoryViewController	首页 → 我的小组 [MyGroupViewController] → 小组市场 ; the market segment of the groups home
JournalDetailViewController	首页 → 学术资源 [AcademicViewController] → 期刊 [AcademicViewController] → 中国图书馆学报 [publication_Infor_browser] → 第24篇：教育服务的新做法
MailListViewController	消息 → 邮件 [MailSettingViewController] → ⌨ demo@client.test → ⌨ demo-mail → 确定 ; the mailbox bound with its address and password
MailSettingViewController	消息 → 邮件
MailWriterViewController	消息 → + → 发邮件 [MailSettingViewController] → ⌨ demo@client.test → ⌨ demo-mail → 确定 [MailListViewController] → ✎ ; a mailbox not bound yet asks for its binding first
MasterViewController	no entry: the example inbox, opened only by name
MediaShelfViewController	首页 → 报纸
MessageListViewController	no entry: opened only by name; the messages tab lists the same messages itself
MoveToFolderViewController	首页 → 资源市场 [MySubscribeMarket] → 应用 [AppMarketViewController] → 添加 ; an app added into a folder the user chooses
MoviePlayerViewController	首页 → 公开课：古典诗词
MyClassChapterStudyViewController	首页 → 线性代数 [StudentCourseDetailViewController] → 1.1 二阶行列式 ; the course home asks for the captcha "k7p2" first
MyClassDiscussViewController	no entry: the older course discussions, opened only by name
MyContactsViewController	首页 → 头像 [UserCenterViewController] → 好友 [FriendsViewController] → + [AddFriendsViewController] → 单位通讯录
MyGroupViewController	首页 → 我的小组
MyHomepageViewController	首页
MyNotesViewController	笔记
MyResInFolderViewController	我的 → 课程资料
MyResRecentlyViewController	我的 → 最新使用
MyRichTextEditor	笔记 → 个人 [MyNotesViewController] → 笔记 [MyNotesViewController] → 键入 406392 ; the code typed in the notes search opens the editor's test page
MySubscribeMarket	首页 → 资源市场
MySubscribedResViewController	我的
MySubscriptionViewController	no entry: the web-app launcher home, opened only by name
MyTopicListViewController	no entry: the me page's action that opens the own topic list is sent by none of its rows
NewNoteListViewController	首页 → 高数三班 [SimpleChatViewController] → ⊕ → 笔记 ; a chat's tools, the ⊕ at the right of its input bar
NewPublishedSearchViewController	首页 → 最美图书馆 [EventBeautifulCampusController] → 单位/作者/编号 [EventBeautifulCampusController] → 键入 图书馆 → ⏎ ; the words searched with the keyboard's search key
NewTeacherCourseDetailViewController	首页 → 阅读与写作 ; a teacher's account
NewsDetailViewController	首页 → 报纸 [MediaShelfViewController] → 青川日报 [NewsListViewController] → 图书馆延长开放时间（1）
NewsListViewController	首页 → 报纸 [MediaShelfViewController] → 青川日报
NotePraiseListViewController	首页 → 头像 [UserCenterViewController] → 笔记 [ShareNoteListViewController] → 边城 [NoteReplyViewController] → 阅读:1
NoteReplyViewController	首页 → 头像 [UserCenterViewController] → 笔记 [ShareNoteListViewController] → 边城
NoteViewController	笔记 → +
NoticeListViewController	page: the class notices, from a course's web page ("通知")
NoticeReadCountViewController	消息 → 通知 [NotificationsViewController] → 读书会第2期提醒 [NoticeReplyListViewController] → 已读：25/40
NoticeReadViewController	no entry: the older notice page; notices open on the notice reply page
NoticeReplyListViewController	消息 → 通知 [NotificationsViewController] → 读书会第1期提醒
NotificationsViewController	消息 → 通知
OpenClassRootController	首页 → 公开课
ParticularConcernViewController	首页 → 头像 [UserCenterViewController] → 好友 [FriendsViewController] → 特别关注
PersonalActivityViewController	首页 → 头像 [UserCenterViewController] → 使用
PetalResultView	首页 → 花瓣 · 馆藏检索 ; the petal line under a counted home item
ProjectorPPTViewController	page: the sample web app's slides, "投屏" with a projector on the network
ProjectorSelectViewController	page: the sample web app's "投屏", which looks for projectors on the network
PublishNoticeViewController	no entry: the older course's notice composer, opened only by name
QMMessageCenterViewController	首页 → 头像 [UserCenterViewController] → 消息中心
QMRichTextMessageBrowser	push: a message of the service's message centre, opened from its push
QRCodeInstructionViewController	首页 → 我的小组 [MyGroupViewController] → 青川读书会 [EnterSectionViewController] → … → 小组详情 [GroupDetailInfoViewController] → 使用说明 ; the instructions beside a group's invitation code (the account page has them too, once its QR switch is on)
RSSSiteListViewController	首页 → 网络阅读 [MediaShelfViewController] → + [RssMarketViewController] → 导航 [RssMarketViewController] → 新闻资讯
ReaderViewController	首页 → 学术资源 [AcademicViewController] → 图书馆学导论（第1卷） [DetailViewController] → 全文阅读
RecommendedVideoController	首页 → 公开课 [OpenClassRootController] → 推荐
ReplyMineListViewController	消息 → 回复我的
ResInShareFolderViewController	首页 → 我的小组 [MyGroupViewController] → 图书馆读书角 [EnterSectionViewController] → 推荐书单文件夹 [TopicReplyListViewController] → 寒假推荐书单 ; a topic that forwards a resource folder
ResMainSelectViewController	首页 → 高数三班 [SimpleChatViewController] → ⊕ → 我的收藏 ; a chat's tools, the ⊕ at the right of its input bar
RssMarketViewController	首页 → 网络阅读 [MediaShelfViewController] → +
SelectGroupViewController	消息 → + → 发通知 [SendNotificationViewController] → ⊕ → 加入的小组 ; the receivers' ⊕ opens the sources to pick from
ScanHistoryViewController	首页 → 头像 [UserCenterViewController] → 扫描历史
SendCheckMessageViewController	首页 → 我的小组 [MyGroupViewController] → 青川读书会 [EnterSectionViewController] → … → 小组详情 [GroupDetailInfoViewController] → +好友 ; a member who checks friend requests (韦佳丽)
SendHomeWorkViewController	首页 → 我任教的课程：班级与作业 [WebAppViewController] → 发作业 ; a teacher's account: the line under the second "阅读与写作", the course's page on the mobile site
SendNotificationViewController	消息 → + → 发通知
SentWeiboViewController	no entry: the post composer for bound accounts, opened only by name
SetManagerViewController	首页 → 我的小组 [MyGroupViewController] → 青川读书会 [EnterSectionViewController] → … → 小组详情 [GroupDetailInfoViewController] → 创建者、管理员
SetupViewController	首页 → 头像 [UserCenterViewController] → 设置
ShareDataViewController	我的 → 好友订阅
ShareListViewController	首页 → 头像 [UserCenterViewController] → 学习历程 [StudyHistoryWebViewController] → 分享
ShareMemberViewController	笔记 → 个人 [MyNotesViewController] → 读书会 [MyNotesViewController] → 👥 ; the member button of a notebook shared with chosen friends
ShareNoteListViewController	首页 → 头像 [UserCenterViewController] → 笔记
ShareViewController	首页 → 头像 [UserCenterViewController] → 设置 [SetupViewController] → 分享绑定
SimpleChatViewController	首页 → 高数三班
SimpleSessionViewController	消息
StudentClazzViewController	no entry: the older course list, opened only by name
StudentCourseDetailViewController	首页 → 线性代数 ; the captcha "k7p2" first
StudentHomeWorkViewController	no entry: the older work and exam lists, opened only by name
StudyHistoryWebViewController	首页 → 头像 [UserCenterViewController] → 学习历程
SystemVevAvovBooksCon	首页 → 资源市场 [MySubscribeMarket] → 书城 [BookStoreRecommendCon] → 书库
TeacherCourseCustomWeb	首页 → 阅读与写作 [NewTeacherCourseDetailViewController] → … → 统计分析 ; a teacher's account
TeacherCourseDetailViewController	no entry: the older teacher course home, opened only by name
TopicReplyListViewController	首页 → 我的小组 [MyGroupViewController] → 青川读书会 [EnterSectionViewController] → 本周共读：《边城》
TopicRowsViewController	no entry: a list of topic rows other screens hold inside them
TransmitCenterViewController	首页 → 我的小组 [MyGroupViewController] → 青川读书会 [EnterSectionViewController] → 本周共读：《边城》 [TopicReplyListViewController] → … ; the share arrow at the top right of a topic
TransmitViewController	首页 → 我的小组 [MyGroupViewController] → 青川读书会 [EnterSectionViewController] → 本周共读：《边城》 [TopicReplyListViewController] → … [TransmitCenterViewController] → 小组
UIPreviewViewController	page: the sample web app's "打开统计文档"
UploadHistoryCon	首页 → 资源市场 [MySubscribeMarket] → 书城 [BookStoreRecommendCon] → 上传
UserBookShelfViewController	我的 → 好友订阅 [ShareDataViewController] → 周以宁 [UserSubscribedResViewController] → 书架 ; the sharer's name opens the subscriptions of a friend who holds the bookshelf app
UserCenterViewController	首页 → 头像 ; the round avatar at the top left of the home tab
UserCompleteInforView	push: asked for after a login whose profile lacks a name or unit
UserCreatedSpecialTopicViewController	首页 → 头像 [UserCenterViewController] → 自建专题
UserFeedbackViewController	首页 → 头像 [UserCenterViewController] → 意见反馈
UserGuideViewController	首页 → 头像 [UserCenterViewController] → 设置 [SetupViewController] → 关于 [AboutViewController] → 功能介绍
UserInfoInputViewController	首页 → 头像 [UserCenterViewController] → 邀请码 [ChangeInvitationCodeViewController] → ⌨ FIELD2026 → 确定 ; a code whose unit asks for one more field (学号)
UserInforViewController	首页 → 头像 [UserCenterViewController] → 林晓
UserLoginViewController	push: the client's start without a user, and every "请先登录"
UserPrivacyViewController	首页 → 头像 [UserCenterViewController] → 个人隐私
UserPswdViewController	首页 → 头像 [UserCenterViewController] → 密码设置
UserRecoInFolderViewController	我的 → 课程资料 [MyResInFolderViewController] → 经典导读 ; a market folder subscribed into the user's folder
UserResInFolderViewController	首页 → 头像 [UserCenterViewController] → 订阅 [UserSubscribedResViewController] → 课程资料
UserStartView	push: the client's first start, before the first login
UserSubscribedResViewController	首页 → 头像 [UserCenterViewController] → 订阅
VCMyWebBrowser	首页 → 头像 [UserCenterViewController] → 借阅信息 [BorrowInforViewController] → 总馆借阅 ; a borrowing link of the unit library
VerificationCodeViewController	首页 → 线性代数 ; at first
VideoCateViewController	首页 → 有声读物 [MediaShelfViewController] → +
VideoDownloadController	首页 → 公开课 [OpenClassRootController] → 下载
VideoLessonController	首页 → 公开课 [OpenClassRootController] → 讲堂
VideoPlayHistoryController	首页 → 公开课 [OpenClassRootController] → 播放记录
WebAppShelfViewController	首页 → 应用
WebAppViewController	首页 → 专题 [WebAppShelfViewController] → 读书月专题
WiFiTransferCon	首页 → 我的书架 [fvShelf] → +
academicCatagoryViewController	首页 → 学术资源 [AcademicViewController] → 图书 [AcademicViewController] → 导航
academicNewspaperBrowser	首页 → 学术资源 [AcademicViewController] → 报纸 [AcademicViewController] → 青川日报 [publication_Infor_browser] → 第1版：图书馆周的新消息（1）
academicSearchBrowser	首页 → 学术资源 [AcademicViewController] → 导航 [academicCatagoryViewController] → 文学
ePubController	首页 → 我的书架 [fvShelf] → 山居随笔 · Notae Montanae
fvShelf	首页 → 我的书架
publication_Infor_browser	首页 → 学术资源 [AcademicViewController] → 期刊 [AcademicViewController] → 中国图书馆学报
)table";

// parse() cuts chains at this separator and text() joins labels with it, so it can only change
// together with the table. The spaces belong to it: an arrow that lacks one of them does not split
// a chain, and parse() then finds it inside a label and refuses the row.
constexpr const char* kArrow = " → ";

// Cuts one piece of a chain into label and screen. "我的小组 [MyGroupViewController]" gives the label
// "我的小组" and the screen "MyGroupViewController"; a bare "+" gives the label "+" and an empty
// screen, which parse() fills in for the first and the last step only.
ScreenReach::Step step(const std::string& written) {
  const std::string text = Strings::trimWhitespace(written);
  // The search runs from the end, so the last bracket pair is the screen and a label may hold an
  // earlier " [" of its own.
  const auto open = text.rfind(" [");
  // The order of the two tests matters: an empty piece has no " [", so back() is not reached on an
  // empty string. When text follows the bracket, as in "A [B] C", the whole piece becomes the
  // label.
  if (open == std::string::npos || text.back() != ']') return {text, ""};
  // The 3 counts the space and both brackets. For "A [Bc]" `open` is 1 and the size 6, so the name
  // starts at 3 and is 6 - 1 - 3 = 2 long. As the text ends in "]" behind the " [", the length
  // cannot drop below 0; "A []" gives 0 and an empty screen.
  return {Strings::trimWhitespace(text.substr(0, open)), text.substr(open + 2, text.size() - open - 3)};
}

// Nothing means that the prefix is not there, an empty string that it is there with no words
// behind it. parse() depends on the difference: in the first case it tries the next prefix, in the
// second it gives up.
std::optional<std::string> after(const std::string& text, const std::string& prefix) {
  // Starting rfind at 0 allows a match at the very beginning only, so a "push:" further inside a
  // chain or its note does not count.
  if (text.rfind(prefix, 0) != 0) return std::nullopt;
  return Strings::trimWhitespace(text.substr(prefix.size()));
}

}  // namespace screen_reach_detail

// parse() compares these labels exactly with a chain's first step and takes the root screen from
// here when that step has no bracket. If a label changes here but not in the table, the chains
// that start with it are refused.
const std::vector<ScreenReach::Step>& ScreenReach::tabs() {
  static const std::vector<Step> tabs = {{"首页", "MyHomepageViewController"},
                                         {"我的", "MySubscribedResViewController"},
                                         {"笔记", "MyNotesViewController"},
                                         {"消息", "SimpleSessionViewController"}};
  return tabs;
}

// Works in a fixed order: worded ways, then the note, then the steps, then the checks on both ends
// of the chain. `screen` is not checked against anything; it names the record and fills in the
// last step. This runs while all() builds its list, so it must not call all() or of(): entering a
// static's initialisation again from inside it is undefined.
std::optional<ScreenReach> ScreenReach::parse(const std::string& screen, const std::string& written) {
  using namespace screen_reach_detail;
  const std::string text = Strings::trimWhitespace(written);
  ScreenReach reach{screen, Way::None, {}, ""};
  // A worded way returns before the cut at " ; " below, so its words stay whole whatever marks
  // they contain. The colon is part of the prefix; the space after it is optional here, since
  // after() trims the rest.
  static const std::pair<const char*, Way> kWords[] = {{"page:", Way::Page}, {"push:", Way::Push}, {"no entry:", Way::None}};
  for (const auto& [prefix, way] : kWords) {
    if (const auto words = after(text, prefix)) {
      // A bare "push:" is refused at once and is not tried as a chain.
      if (words->empty()) return std::nullopt;
      reach.way = way;
      reach.note = *words;
      return reach;
    }
  }
  // Without one of the prefixes the text has to be a chain, and from here on a result is returned
  // only if it starts at a tab.
  reach.way = Way::Taps;
  std::string chain = text;
  // The note comes off before the steps are cut, otherwise an arrow inside it would count as a
  // tap. The first " ; " decides and needs both spaces: in "二维码 ; the user's own code; 小组详情 shows
  // a group's code itself" the second semicolon has no space before it and stays in the note.
  if (const auto semicolon = text.find(" ; "); semicolon != std::string::npos) {
    chain = text.substr(0, semicolon);
    reach.note = Strings::trimWhitespace(text.substr(semicolon + 3));
  }
  // Takes one piece per round up to the next arrow, or to the end when there is none. "首页 → 我的小组
  // [MyGroupViewController] → + → 新建小组" takes four rounds and gives the screens "",
  // "MyGroupViewController", "" and "". The first and last are filled in below, while "+" keeps
  // its empty one because it only opens a menu. The piece is pushed before it is checked, so even
  // an empty chain goes through the label test and `steps` is never empty after the loop.
  for (size_t from = 0;;) {
    const size_t arrow = chain.find(kArrow, from);
    reach.steps.push_back(step(chain.substr(from, arrow == std::string::npos ? std::string::npos : arrow - from)));
    const std::string& label = reach.steps.back().label;
    // An empty label comes from two separators in a row or from empty text. An arrow still inside
    // a label is one that did not match the separator, as in "首页 →云盘", which would otherwise pass
    // as a single tap.
    if (label.empty() || label.find("→") != std::string::npos) return std::nullopt;
    if (arrow == std::string::npos) break;
    // The step forward is in bytes, not characters: in UTF-8 the arrow takes three bytes and its
    // spaces two, so a separator found at 6, behind "首页", moves `from` to 11.
    from = arrow + std::string(kArrow).size();
  }
  // This reference and `last` are taken after the loop because push_back may move the steps. In a
  // one-step chain both name the same step.
  Step& first = reach.steps.front();
  // A chain that begins elsewhere, such as "头像 → 设置", is refused, as a person could not tell where
  // to start.
  const auto tab = std::find_if(tabs().begin(), tabs().end(), [&first](const Step& t) { return t.label == first.label; });
  if (tab == tabs().end()) return std::nullopt;
  if (first.screen.empty()) first.screen = tab->screen;
  // In a longer chain a bracket on the first step may only repeat the tab's root, so "首页
  // [MyGroupViewController] → 云盘" is refused. A one-step chain skips this test and keeps its
  // bracket as written.
  if (reach.steps.size() > 1 && first.screen != tab->screen) return std::nullopt;
  Step& last = reach.steps.back();
  // A bracket on the last step wins over `screen`. A one-step chain such as "消息" already got the
  // tab's root above, so nothing is filled in here.
  if (last.screen.empty()) last.screen = screen;
  return reach;
}

// The worded ways come out in the form parse() reads. A chain does not: its screens are dropped
// and its note moves into parentheses, so the printed line is for reading and cannot replace the
// table's row.
std::string ScreenReach::text() const {
  switch (way) {
    case Way::Page:
      return "page: " + note;
    case Way::Push:
      return "push: " + note;
    case Way::None:
      return "no entry: " + note;
    case Way::Taps:
      break;
  }
  std::string chain;
  // The separator goes in front of a label only once the chain has text, so there is none at the
  // start. This relies on labels not being empty, which parse() makes sure of.
  for (const Step& each : steps) chain += (chain.empty() ? "" : screen_reach_detail::kArrow) + each.label;
  // The row "首页 → 线性代数 ; at first" prints as "首页 → 线性代数 (at first)"; without a note there are no
  // empty parentheses.
  return note.empty() ? chain : chain + " (" + note + ")";
}

// The rows keep the table's order, and a screen listed twice would appear twice. The list is
// constant once built, so references and pointers into it stay valid until the program's statics
// are destroyed.
const std::vector<ScreenReach>& ScreenReach::all() {
  static const std::vector<ScreenReach> table = [] {
    std::vector<ScreenReach> rows;
    std::istringstream lines(screen_reach_detail::kTable);
    for (std::string line; std::getline(lines, line);) {
      const auto tab = line.find('\t');
      // The raw string starts with a line break, so the first line read is empty and is skipped
      // here. Any other line without a tab is dropped the same way and leaves no record, unlike a
      // row whose way cannot be parsed.
      if (tab == std::string::npos) continue;
      // Only the first tab separates, so the name is what stands before it and a later tab would
      // stay in the way. A row that parse() refuses still gets a record, with Way::None and an
      // empty note; of() finds it, and it prints as "no entry: " with nothing behind.
      if (auto reach = parse(line.substr(0, tab), line.substr(tab + 1))) rows.push_back(std::move(*reach));
      else rows.push_back({line.substr(0, tab), Way::None, {}, ""});  // unreadable: the table's test names it
    }
    return rows;
  }();
  return table;
}

// Goes through the list from the start and compares whole names, case included, so "fvShelf" is
// found and "FvShelf" is not. With a name listed twice the first row wins. The pointer belongs to
// the list in all(); callers must not delete it.
const ScreenReach* ScreenReach::of(const std::string& screen) {
  for (const ScreenReach& reach : all())
    if (reach.screen == screen) return &reach;
  return nullptr;
}
