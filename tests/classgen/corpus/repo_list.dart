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
  String? name;
  String? fullName;
  bool? private;
  KorvaneClassValueOwner? owner;
  int? stargazersCount;
  List<String>? topics;
  KorvaneClassValueLicense? license;

  KorvaneClassValue({
    this.id,
    this.name,
    this.fullName,
    this.private,
    this.owner,
    this.stargazersCount,
    this.topics,
    this.license,
  });

  KorvaneClassValue.fromJson(Map<String, dynamic> json) {
    id = json['id'];
    name = json['name']?.toString();
    fullName = json['full_name']?.toString();
    private = json['private'];
    owner = json['owner'] != null
        ? KorvaneClassValueOwner.fromJson(json['owner'])
        : null;
    stargazersCount = json['stargazers_count'];
    if (json['topics'] != null) {
      topics =
          (json['topics'] as List).map<String>((e) => e.toString()).toList();
    }
    license = json['license'] != null
        ? KorvaneClassValueLicense.fromJson(json['license'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'name': name,
      'full_name': fullName,
      'private': private,
      'owner': owner?.toJson(),
      'stargazers_count': stargazersCount,
      'topics': topics,
      'license': license?.toJson(),
    };
  }
}

class KorvaneClassValueOwner {
  String? login;
  int? id;

  KorvaneClassValueOwner({
    this.login,
    this.id,
  });

  KorvaneClassValueOwner.fromJson(Map<String, dynamic> json) {
    login = json['login']?.toString();
    id = json['id'];
  }

  Map<String, dynamic> toJson() {
    return {
      'login': login,
      'id': id,
    };
  }
}

class KorvaneClassValueLicense {
  String? key;
  String? name;

  KorvaneClassValueLicense({
    this.key,
    this.name,
  });

  KorvaneClassValueLicense.fromJson(Map<String, dynamic> json) {
    key = json['key']?.toString();
    name = json['name']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'key': key,
      'name': name,
    };
  }
}
