class KorvaneClass {
  int? page;
  int? perPage;
  int? total;
  int? totalPages;
  List<KorvaneClassData>? data;
  KorvaneClassSupport? support;

  KorvaneClass({
    this.page,
    this.perPage,
    this.total,
    this.totalPages,
    this.data,
    this.support,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    page = json['page'];
    perPage = json['per_page'];
    total = json['total'];
    totalPages = json['total_pages'];
    if (json['data'] != null) {
      data = (json['data'] as List)
          .map((e) => KorvaneClassData.fromJson(e))
          .toList();
    }
    support = json['support'] != null
        ? KorvaneClassSupport.fromJson(json['support'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'page': page,
      'per_page': perPage,
      'total': total,
      'total_pages': totalPages,
      'data': data?.map((e) => e.toJson()).toList(),
      'support': support?.toJson(),
    };
  }
}

class KorvaneClassData {
  int? id;
  String? email;
  String? firstName;
  String? lastName;
  String? avatar;

  KorvaneClassData({
    this.id,
    this.email,
    this.firstName,
    this.lastName,
    this.avatar,
  });

  KorvaneClassData.fromJson(Map<String, dynamic> json) {
    id = json['id'];
    email = json['email']?.toString();
    firstName = json['first_name']?.toString();
    lastName = json['last_name']?.toString();
    avatar = json['avatar']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'email': email,
      'first_name': firstName,
      'last_name': lastName,
      'avatar': avatar,
    };
  }
}

class KorvaneClassSupport {
  String? url;
  String? text;

  KorvaneClassSupport({
    this.url,
    this.text,
  });

  KorvaneClassSupport.fromJson(Map<String, dynamic> json) {
    url = json['url']?.toString();
    text = json['text']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'url': url,
      'text': text,
    };
  }
}
