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
  int? userId;
  int? id;
  String? title;
  bool? completed;

  KorvaneClassValue({
    this.userId,
    this.id,
    this.title,
    this.completed,
  });

  KorvaneClassValue.fromJson(Map<String, dynamic> json) {
    userId = json['userId'];
    id = json['id'];
    title = json['title']?.toString();
    completed = json['completed'];
  }

  Map<String, dynamic> toJson() {
    return {
      'userId': userId,
      'id': id,
      'title': title,
      'completed': completed,
    };
  }
}
