class KorvaneClass {
  String? channel;
  List<KorvaneClassMessages>? messages;

  KorvaneClass({
    this.channel,
    this.messages,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    channel = json['channel']?.toString();
    if (json['messages'] != null) {
      messages = (json['messages'] as List)
          .map((e) => KorvaneClassMessages.fromJson(e))
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'channel': channel,
      'messages': messages?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassMessages {
  String? id;
  KorvaneClassMessagesUser? user;
  String? text;
  List<KorvaneClassMessagesReactions>? reactions;
  String? edited;

  KorvaneClassMessages({
    this.id,
    this.user,
    this.text,
    this.reactions,
    this.edited,
  });

  KorvaneClassMessages.fromJson(Map<String, dynamic> json) {
    id = json['id']?.toString();
    user = json['user'] != null
        ? KorvaneClassMessagesUser.fromJson(json['user'])
        : null;
    text = json['text']?.toString();
    if (json['reactions'] != null) {
      reactions = (json['reactions'] as List)
          .map((e) => KorvaneClassMessagesReactions.fromJson(e))
          .toList();
    }
    edited = json['edited']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'user': user?.toJson(),
      'text': text,
      'reactions': reactions?.map((e) => e.toJson()).toList(),
      'edited': edited,
    };
  }
}

class KorvaneClassMessagesUser {
  String? id;
  String? displayName;

  KorvaneClassMessagesUser({
    this.id,
    this.displayName,
  });

  KorvaneClassMessagesUser.fromJson(Map<String, dynamic> json) {
    id = json['id']?.toString();
    displayName = json['display_name']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'display_name': displayName,
    };
  }
}

class KorvaneClassMessagesReactions {
  String? emoji;
  int? count;

  KorvaneClassMessagesReactions({
    this.emoji,
    this.count,
  });

  KorvaneClassMessagesReactions.fromJson(Map<String, dynamic> json) {
    emoji = json['emoji']?.toString();
    count = json['count'];
  }

  Map<String, dynamic> toJson() {
    return {
      'emoji': emoji,
      'count': count,
    };
  }
}
