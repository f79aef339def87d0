class KorvaneClass {
  KorvaneClassData? data;
  List<KorvaneClassIncluded>? included;

  KorvaneClass({
    this.data,
    this.included,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    data =
        json['data'] != null ? KorvaneClassData.fromJson(json['data']) : null;
    if (json['included'] != null) {
      included = (json['included'] as List)
          .map((e) => KorvaneClassIncluded.fromJson(e))
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'data': data?.toJson(),
      'included': included?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassData {
  String? type;
  String? id;
  KorvaneClassDataAttributes? attributes;
  KorvaneClassDataRelationships? relationships;

  KorvaneClassData({
    this.type,
    this.id,
    this.attributes,
    this.relationships,
  });

  KorvaneClassData.fromJson(Map<String, dynamic> json) {
    type = json['type']?.toString();
    id = json['id']?.toString();
    attributes = json['attributes'] != null
        ? KorvaneClassDataAttributes.fromJson(json['attributes'])
        : null;
    relationships = json['relationships'] != null
        ? KorvaneClassDataRelationships.fromJson(json['relationships'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'type': type,
      'id': id,
      'attributes': attributes?.toJson(),
      'relationships': relationships?.toJson(),
    };
  }
}

class KorvaneClassDataAttributes {
  String? title;
  String? body;

  KorvaneClassDataAttributes({
    this.title,
    this.body,
  });

  KorvaneClassDataAttributes.fromJson(Map<String, dynamic> json) {
    title = json['title']?.toString();
    body = json['body']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'title': title,
      'body': body,
    };
  }
}

class KorvaneClassDataRelationships {
  KorvaneClassDataRelationshipsAuthor? author;

  KorvaneClassDataRelationships({
    this.author,
  });

  KorvaneClassDataRelationships.fromJson(Map<String, dynamic> json) {
    author = json['author'] != null
        ? KorvaneClassDataRelationshipsAuthor.fromJson(json['author'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'author': author?.toJson(),
    };
  }
}

class KorvaneClassDataRelationshipsAuthor {
  KorvaneClassDataRelationshipsAuthorData? data;

  KorvaneClassDataRelationshipsAuthor({
    this.data,
  });

  KorvaneClassDataRelationshipsAuthor.fromJson(Map<String, dynamic> json) {
    data = json['data'] != null
        ? KorvaneClassDataRelationshipsAuthorData.fromJson(json['data'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'data': data?.toJson(),
    };
  }
}

class KorvaneClassDataRelationshipsAuthorData {
  String? id;
  String? type;

  KorvaneClassDataRelationshipsAuthorData({
    this.id,
    this.type,
  });

  KorvaneClassDataRelationshipsAuthorData.fromJson(Map<String, dynamic> json) {
    id = json['id']?.toString();
    type = json['type']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'type': type,
    };
  }
}

class KorvaneClassIncluded {
  String? type;
  String? id;
  KorvaneClassIncludedAttributes? attributes;

  KorvaneClassIncluded({
    this.type,
    this.id,
    this.attributes,
  });

  KorvaneClassIncluded.fromJson(Map<String, dynamic> json) {
    type = json['type']?.toString();
    id = json['id']?.toString();
    attributes = json['attributes'] != null
        ? KorvaneClassIncludedAttributes.fromJson(json['attributes'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'type': type,
      'id': id,
      'attributes': attributes?.toJson(),
    };
  }
}

class KorvaneClassIncludedAttributes {
  String? name;
  int? age;
  String? gender;

  KorvaneClassIncludedAttributes({
    this.name,
    this.age,
    this.gender,
  });

  KorvaneClassIncludedAttributes.fromJson(Map<String, dynamic> json) {
    name = json['name']?.toString();
    age = json['age'];
    gender = json['gender']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'name': name,
      'age': age,
      'gender': gender,
    };
  }
}
