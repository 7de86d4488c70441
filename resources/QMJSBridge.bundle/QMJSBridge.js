// The page half of the client's page bridge: news pages shown without a network load it
// from the app's bundle, and the local service's pages carry it. Each message to the
// client is a navigation of a frame of its own: navigations of one frame in a row
// would replace each other.
(function () {
  if (window.jsBridge) return;
  var outbox = {};
  var nextId = 1;
  var handlers = {};
  function navigate(command) {
    var frame = document.createElement('iframe');
    frame.style.display = 'none';
    frame.src = 'jsbridge://' + command;
    (document.body || document.documentElement).appendChild(frame);
    setTimeout(function () { frame.parentNode && frame.parentNode.removeChild(frame); }, 0);
  }
  window.jsBridge = {
    device: '',
    post: function (name, userInfo) {
      var id = nextId++;
      var entry = {name: String(name)};
      if (userInfo !== undefined && userInfo !== null) entry.userInfo = userInfo;
      outbox[id] = entry;
      navigate('PostNotificationWithId-' + id);
      return id;
    },
    popNotificationObject: function (id) {
      var entry = outbox[id];
      if (!entry) return '';
      delete outbox[id];
      return JSON.stringify(entry);
    },
    on: function (name, handler) {
      (handlers[name] = handlers[name] || []).push(handler);
    },
    trigger: function (name, userInfo) {
      var list = handlers[name] || [];
      for (var i = 0; i < list.length; i++) list[i](userInfo);
      document.dispatchEvent(new CustomEvent('jsbridge', {detail: {name: name, userInfo: userInfo}}));
    },
    setDevice: function (device) {
      this.device = String(device);
    }
  };
  document.addEventListener('click', function (event) {
    for (var node = event.target; node && node.getAttribute; node = node.parentNode) {
      var name = node.getAttribute('data-bridge-name');
      if (!name) continue;
      var info = node.getAttribute('data-bridge-info');
      var userInfo = null;
      if (info) {
        try { userInfo = JSON.parse(info); } catch (e) { return; }
      }
      window.jsBridge.post(name, userInfo);
      return;
    }
  });
  setTimeout(function () { navigate('NotificationReady'); }, 0);
})();
