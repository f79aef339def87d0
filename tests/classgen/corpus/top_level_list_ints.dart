class KorvaneClass {
  List<int>? value;

  KorvaneClass({this.value});

  KorvaneClass.fromJson(List<dynamic> json) {
    value = json.map<int>((e) => e as int).toList();
  }

  List<dynamic>? toJson() {
    return value;
  }
}
