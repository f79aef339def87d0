class KorvaneClass {
  List<String>? value;

  KorvaneClass({this.value});

  KorvaneClass.fromJson(List<dynamic> json) {
    value = json.map<String>((e) => e.toString()).toList();
  }

  List<dynamic>? toJson() {
    return value;
  }
}
