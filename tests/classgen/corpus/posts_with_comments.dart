class KorvaneClass {
  List<KorvaneClassValue>? value;

  KorvaneClass({this.value});

  KorvaneClass.fromJson(List<dynamic> json) {
    value = json.map((e) => KorvaneClassValue.fromJson(e)).toList();
  }

  List<dynamic>? toJson() {
    return value?.map((e) => e.toJson()).toList();
  }
}

class KorvaneClassValue {
  int? id;
  String? title;
  List<String>? tags;
  List<KorvaneClassValueComments>? comments;

  KorvaneClassValue({
    this.id,
    this.title,
    this.tags,
    this.comments,
  });

  KorvaneClassValue.fromJson(Map<String, dynamic> json) {
    id = json['id'];
    title = json['title']?.toString();
    if (json['tags'] != null) {
      tags = (json['tags'] as List).map<String>((e) => e.toString()).toList();
    }
    if (json['comments'] != null) {
      comments = (json['comments'] as List)
          .map((e) => KorvaneClassValueComments.fromJson(e))
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'title': title,
      'tags': tags,
      'comments': comments?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassValueComments {
  int? id;
  String? body;
  KorvaneClassValueCommentsAuthor? author;

  KorvaneClassValueComments({
    this.id,
    this.body,
    this.author,
  });

  KorvaneClassValueComments.fromJson(Map<String, dynamic> json) {
    id = json['id'];
    body = json['body']?.toString();
    author = json['author'] != null
        ? KorvaneClassValueCommentsAuthor.fromJson(json['author'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'body': body,
      'author': author?.toJson(),
    };
  }
}

class KorvaneClassValueCommentsAuthor {
  int? id;
  String? name;
  bool? verified;

  KorvaneClassValueCommentsAuthor({
    this.id,
    this.name,
    this.verified,
  });

  KorvaneClassValueCommentsAuthor.fromJson(Map<String, dynamic> json) {
    id = json['id'];
    name = json['name']?.toString();
    verified = json['verified'];
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'name': name,
      'verified': verified,
    };
  }
}
