#include "service/routes/FocusSampleData.h"

const char* focusSampleDataText() {
  return R"json({
  "privateActivity": ["80002"],
  "friends": {"80001": ["80003", "810017"], "80003": ["80001"]},
  "starred": {"80001": ["80003"]},
  "sharedResources": {
    "80001": [
      {"uname": "周以宁", "uid": "80003", "schoolname": "青川大学", "title": "边城", "insertTime": "1797423240000",
       "type": "100000004", "cover": "http://user.client.test/sample-pictures/cover/shared-1.png", "actionStr": "分享了图书", "interfdetailurl": "", "bookuid": "bk-1934",
       "source": 1},
      {"uname": "王雨桐", "uid": "810017", "schoolname": "青川大学", "title": "青川地方志专题", "insertTime": "1797298200000",
       "type": "100000001", "cover": "http://user.client.test/sample-pictures/cover/shared-2.png", "actionStr": "分享了专题", "interfdetailurl": "", "bookuid": "", "source": 0},
      {"uname": "周以宁", "uid": "80003", "schoolname": "青川大学", "title": "青川图志", "insertTime": "1797242700000",
       "type": "100000004", "cover": "http://user.client.test/sample-pictures/cover/shared-3.png", "actionStr": "分享了馆藏图书",
       "interfdetailurl": "http://book.search.library.test/detail?d=ac1001", "bookuid": "", "source": 2},
      {"uname": "王雨桐", "uid": "810017", "schoolname": "青川大学", "title": "长河", "insertTime": "1797127200000",
       "type": "100000004", "cover": "http://user.client.test/sample-pictures/cover/shared-4.png", "actionStr": "分享了图书",
       "interfdetailurl": "http://book.search.library.test/detail?d=ac1002", "bookuid": "", "source": 6}
    ]
  },
  "groupActivity": {
    "80001": [
      {"action": 5, "uname": "周以宁", "uid": "80003", "pic": "", "reply": "", "insertTime": "1797512520000",
       "circle": {"id": "1001", "name": "青川读书会"},
       "topic": {"id": "2003", "title": "下一本书投票", "creater": {"uid": "80003", "uname": "周以宁"}}},
      {"action": 8, "uname": "周以宁", "uid": "80003", "pic": "", "reply": "我刚开始读，周五见。",
       "insertTime": "1797507600000", "circle": {"id": "1001", "name": "青川读书会"},
       "topic": {"id": "2001", "title": "本周共读：《边城》", "creater": {"uid": "80002", "uname": "韦佳丽"}}},
      {"action": 2, "uname": "王雨桐", "uid": "810017", "pic": "", "reply": "", "insertTime": "1797379920000",
       "circle": {"id": "1001", "name": "青川读书会"}},
      {"action": 9, "uname": "王雨桐", "uid": "810017", "pic": "", "reply": "同意，渡口那一段最好。",
       "insertTime": "1797345600000", "circle": {"id": "1001", "name": "青川读书会"},
       "topic": {"id": "2001", "title": "本周共读：《边城》", "creater": {"uid": "80002", "uname": "韦佳丽"}},
       "invitation": {"content": "翠翠最后的等待写得太克制了", "creater": {"uid": "80003", "uname": "周以宁"}}},
      {"action": 7, "uname": "周以宁", "uid": "80003", "pic": "", "reply": "", "insertTime": "1797307200000",
       "circle": {"id": "1001", "name": "青川读书会"},
       "topic": {"id": "2003", "title": "下一本书投票", "creater": {"uid": "80003", "uname": "周以宁"}}},
      {"action": 6, "uname": "周以宁", "uid": "80003", "pic": "", "reply": "", "insertTime": "1797210000000",
       "circle": {"id": "1001", "name": "青川读书会"},
       "topic": {"id": "2099", "title": "重复的话题", "creater": {"uid": "80003", "uname": "周以宁"}}},
      {"action": 1, "uname": "王雨桐", "uid": "810017", "pic": "", "reply": "", "insertTime": "1797060600000",
       "circle": {"id": "1002", "name": "方志研读小组"}},
      {"action": 3, "uname": "周以宁", "uid": "80003", "pic": "", "reply": "", "insertTime": "1796958660000",
       "circle": {"id": "1003", "name": "晨读打卡"}},
      {"action": 4, "uname": "王雨桐", "uid": "810017", "pic": "", "reply": "", "insertTime": "1796860800000",
       "circle": {"id": "1004", "name": "临时讨论组"}}
    ]
  },
  "personalActivity": {
    "80003": [
      {"action": 10, "type": 4, "uname": "周以宁", "uid": "80003", "insertTime": "1797516600000",
       "note": {"cid": "note-3001", "title": "读《边城》札记", "content": "翠翠与渡船，一条河的四季。", "notebookCid": "nb-80003-1",
                "notebookId": "31", "readCount": 5, "version": 2, "rootId": 0,
                "creater": {"uid": "80003", "uname": "周以宁", "pic": ""}}},
      {"action": 11, "type": 4, "uname": "周以宁", "uid": "80003", "insertTime": "1797517800000",
       "note": {"cid": "3C2B1A09-8F7E-4D6C-B5A4-93827160F001", "title": "边城", "rootId": -1, "creater": {"uid": "80001", "uname": "林晓"}},
       "invitation": {"content": "渡船那一段我也喜欢。", "creater": {"uid": "80003", "uname": "周以宁"}}},
      {"action": 5, "type": 5, "uname": "周以宁", "uid": "80003", "insertTime": "1797512520000",
       "circle": {"id": "1001", "name": "青川读书会"},
       "topic": {"id": "2003", "title": "下一本书投票", "isDelete": 0, "creater": {"uid": "80003", "uname": "周以宁"}}}
    ],
    "80001": [
      {"action": 10, "type": 4, "uname": "林晓", "uid": "80001", "insertTime": "1797415200000",
       "note": {"cid": "3C2B1A09-8F7E-4D6C-B5A4-93827160F001", "title": "边城", "content": "翠翠和爷爷的渡船，写得安静。",
                "notebookCid": "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01", "notebookId": "501", "readCount": 3, "version": 1,
                "rootId": 0,
                "creater": {"uid": "80001", "uname": "林晓", "pic": ""}}}
    ]
  },
  "notebooks": [
    {"cid": "nb-80003-1", "id": "31", "owner": "80003", "name": "读史札记", "scope": 1},
    {"cid": "nb-810017-1", "id": "41", "owner": "810017", "name": "方志摘录", "scope": 3},
    {"cid": "7B1E4D3F-2C6E-4D8B-8F32-1E5C9A4B8D01", "id": "601", "owner": "80002", "name": "私人日记", "scope": 0},
    {"cid": "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01", "id": "501", "owner": "80001", "name": "读书笔记", "scope": 1},
    {"cid": "nb-80003-2", "id": "32", "owner": "80003", "name": "草稿", "scope": 0}
  ],
  "notes": [
    {"cid": "note-3001", "id": "3001", "notebookCid": "nb-80003-1", "createrId": "80003", "createrName": "周以宁",
     "schoolname": "青川大学", "title": "读《边城》札记",
     "content": "翠翠与渡船，一条河的四季。\n\n沈从文写人总是先写水：茶峒的溪水、白塔下的渡口，人物就在水边慢慢长出来。\n读到端午那一节，爷爷的沉默比任何对白都重。\n第八章以后节奏变慢，像是作者自己也舍不得写完。\n最后一句“这个人也许永远不回来了，也许明天回来”，我读了三遍。\n下周读书会想从这句话谈起。",
     "createTime": 1765900000000, "updateTime": 1766000000000, "readPersonCount": 5, "praise_count": 2,
     "reply_count": 1, "praisedBy": ["80001"],
     "imgs": [{"imgUrl": "http://group.client.test/apis/topic/sample/scene-1.png?rw=600&rh=450"},
              {"imgUrl": "http://group.client.test/apis/topic/sample/scene-5.png?rw=600&rh=450"}],
     "lastReply": {"replyId": "r-51", "name": "林晓", "uid": "80001", "content": "最后一句我也记得最清楚。",
                   "formattime": "昨天", "time": 1766000500000}},
    {"cid": "note-3002", "id": "3002", "notebookCid": "nb-80003-1", "createrId": "80003", "createrName": "周以宁",
     "schoolname": "青川大学", "title": "", "content": "整理了读书会三次活动的照片，放在小组里了。",
     "createTime": 1765800000000, "updateTime": 1765800000000, "readPersonCount": 0, "praise_count": 0,
     "reply_count": 0, "praisedBy": [],
     "attachment": [{"attachmentType": 1, "att_topic": {"id": "2003", "title": "下一本书投票",
                     "content": "候选：《呼兰河传》《城南旧事》《长河》", "att_group": {"id": "1001", "name": "青川读书会"}}}]},
    {"cid": "note-4001", "id": "4001", "notebookCid": "nb-810017-1", "createrId": "810017", "createrName": "王雨桐",
     "schoolname": "青川大学", "title": "县志里的渡口", "content": "光绪年间的县志记了七处渡口，今天还能找到三处。",
     "createTime": 1765700000000, "updateTime": 1765700000000, "readPersonCount": 12, "praise_count": 4,
     "reply_count": 2, "praisedBy": [], "isRecom": 1,
     "imgs": [{"imgUrl": "http://group.client.test/apis/topic/sample/scene-0.png?rw=600&rh=450"},
              {"imgUrl": "http://group.client.test/apis/topic/sample/scene-2.png?rw=600&rh=450"},
              {"imgUrl": "http://group.client.test/apis/topic/sample/scene-4.png?rw=600&rh=450"},
              {"imgUrl": "http://group.client.test/apis/topic/sample/scene-6.png?rw=600&rh=450"}]},
    {"cid": "3C2B1A09-8F7E-4D6C-B5A4-93827160F001", "id": "9001", "notebookCid": "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01",
     "createrId": "80001", "createrName": "林晓", "schoolname": "青川大学", "title": "边城",
     "content": "翠翠和爷爷的渡船，写得安静。", "createTime": 1765900800000, "updateTime": 1765904400000,
     "readPersonCount": 1, "praise_count": 1, "reply_count": 1, "praisedBy": ["80003"]},
    {"cid": "note-3003", "id": "3003", "notebookCid": "nb-80003-2", "createrId": "80003", "createrName": "周以宁",
     "schoolname": "青川大学", "title": "没写完的", "content": "先不给别人看。", "createTime": 1765400000000,
     "updateTime": 1765400000000, "readPersonCount": 0, "praise_count": 0, "reply_count": 0, "praisedBy": []},
    {"cid": "4D3C2B1A-9F8E-4E7D-A6B5-A4938271F101", "id": "9101", "notebookCid": "7B1E4D3F-2C6E-4D8B-8F32-1E5C9A4B8D01",
     "createrId": "80002", "createrName": "韦佳丽", "schoolname": "青川市图书馆", "title": "日记", "content": "不给别人看。",
     "createTime": 1765500000000, "updateTime": 1765500000000, "readPersonCount": 0, "praise_count": 0,
     "reply_count": 0, "praisedBy": []}
  ],
  "topics": [
    {"id": "2003", "circleId": "1001", "circleName": "青川读书会", "createrId": "80003", "createrName": "周以宁",
     "createrFacility": "青川大学", "title": "下一本书投票", "content": "候选：《呼兰河传》《城南旧事》《长河》，周五前回复。",
     "update_time": 1766010000000, "readPersonCount": 9, "praise_count": 3, "reply_count": 2, "praisedBy": [],
     "attachment": [{"attachmentType": 2, "att_note": {"cid": "note-3001", "title": "读《边城》札记",
                     "content": "翠翠与渡船，一条河的四季。", "creatorName": "周以宁"}}],
     "lastReply": {"replyId": "r-77", "name": "王雨桐", "uid": "810017", "content": "投《长河》，和《边城》接得上。",
                   "formattime": "刚刚", "time": 1766010500000}},
    {"id": "2001", "circleId": "1001", "circleName": "青川读书会", "createrId": "80002", "createrName": "韦佳丽",
     "createrFacility": "青川市图书馆", "title": "本周共读：《边城》", "content": "每晚读两章，周五线下讨论。",
     "update_time": 1765950000000, "readPersonCount": 21, "praise_count": 6, "reply_count": 3, "praisedBy": ["80001"],
     "isRecom": 1}
  ]
})json";
}
