class KorvaneClass {
  int? a2;
  int? a;
  KorvaneClassUser? user;
  int? v1;
  int? v1_2;

  KorvaneClass({
    this.a2,
    this.a,
    this.user,
    this.v1,
    this.v1_2,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    a2 = json['A'];
    a = json['a'];
    user =
        json['user'] != null ? KorvaneClassUser.fromJson(json['user']) : null;
    v1 = json['v1'];
    v1_2 = json['V1'];
  }

  Map<String, dynamic> toJson() {
    return {
      'A': a2,
      'a': a,
      'user': user?.toJson(),
      'v1': v1,
      'V1': v1_2,
    };
  }
}

class KorvaneClassUser {
  int? id3;
  List<KorvaneClassUserId>? id;
  int? id2;

  KorvaneClassUser({
    this.id3,
    this.id,
    this.id2,
  });

  KorvaneClassUser.fromJson(Map<String, dynamic> json) {
    id3 = json['Id'];
    if (json['id'] != null) {
      id = (json['id'] as List)
          .map((e) => KorvaneClassUserId.fromJson(e))
          .toList();
    }
    id2 = json['id2'];
  }

  Map<String, dynamic> toJson() {
    return {
      'Id': id3,
      'id': id?.map((e) => e.toJson()).toList(),
      'id2': id2,
    };
  }
}

class KorvaneClassUserId {
  int? v2;
  String? v;
  int? v3;

  KorvaneClassUserId({
    this.v2,
    this.v,
    this.v3,
  });

  KorvaneClassUserId.fromJson(Map<String, dynamic> json) {
    v2 = json['\$v'];
    v = json['v']?.toString();
    v3 = json['V'];
  }

  Map<String, dynamic> toJson() {
    return {
      '\$v': v2,
      'v': v,
      'V': v3,
    };
  }
}
