class KorvaneClass {
  KorvaneClassChannel? channel;

  KorvaneClass({
    this.channel,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    channel = json['channel'] != null
        ? KorvaneClassChannel.fromJson(json['channel'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'channel': channel?.toJson(),
    };
  }
}

class KorvaneClassChannel {
  String? title;
  List<KorvaneClassChannelItem>? item;

  KorvaneClassChannel({
    this.title,
    this.item,
  });

  KorvaneClassChannel.fromJson(Map<String, dynamic> json) {
    title = json['title']?.toString();
    if (json['item'] != null) {
      item = (json['item'] as List)
          .map((e) => KorvaneClassChannelItem.fromJson(e))
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'title': title,
      'item': item?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassChannelItem {
  String? title;
  String? link;
  dynamic category;
  KorvaneClassChannelItemEnclosure? enclosure;

  KorvaneClassChannelItem({
    this.title,
    this.link,
    this.category,
    this.enclosure,
  });

  KorvaneClassChannelItem.fromJson(Map<String, dynamic> json) {
    title = json['title']?.toString();
    link = json['link']?.toString();
    category = json['category'];
    enclosure = json['enclosure'] != null
        ? KorvaneClassChannelItemEnclosure.fromJson(json['enclosure'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'title': title,
      'link': link,
      'category': category,
      'enclosure': enclosure?.toJson(),
    };
  }
}

class KorvaneClassChannelItemEnclosure {
  String? url;
  int? length;
  String? type;

  KorvaneClassChannelItemEnclosure({
    this.url,
    this.length,
    this.type,
  });

  KorvaneClassChannelItemEnclosure.fromJson(Map<String, dynamic> json) {
    url = json['url']?.toString();
    length = json['length'];
    type = json['type']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'url': url,
      'length': length,
      'type': type,
    };
  }
}
