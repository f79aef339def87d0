class KorvaneClass {
  List<dynamic>? value;

  KorvaneClass({this.value});

  KorvaneClass.fromJson(List<dynamic> json) {
    value = json;
  }

  List<dynamic>? toJson() {
    return value;
  }
}
