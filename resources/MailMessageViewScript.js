// The page script of the mail message view: lists the inline images that wait
// for their bytes and points them at the cached files once they are written.
function findCIDImageURL() {
  var images = document.images;
  var urls = [];
  for (var i = 0; i < images.length; i++) {
    var src = images[i].getAttribute('src') || '';
    var lower = src.toLowerCase();
    if (lower.indexOf('cid:') === 0 || lower.indexOf('x-sovrix-image:') === 0) urls.push(src);
  }
  return JSON.stringify(urls);
}

function replaceImageSrc(info) {
  var images = document.images;
  for (var i = 0; i < images.length; i++) {
    if (images[i].getAttribute('src') === info.URLKey) images[i].setAttribute('src', info.LocalPathKey);
  }
}
