abstract class Repository<T extends Object> {
  Future<List<T>> fetchAll({int page = 1, int pageSize = 50, bool includeArchived = false});
  Stream<T> watch(String id);
}

class User with Logger implements Comparable<User> {
  static const defaultName = 'anonymous';
  late final String id;
  String name;
  int? age;
  final Map<String, List<int>> scores = {};

  User(this.name, [this.age]);
  User.named({required this.name, this.age = 18}) : id = name.toLowerCase();
  factory User.fromJson(Map<String, dynamic> json) => User(json['name'] as String, json['age'] as int?);

  int get score => scores.values.fold(0, (sum, list) => sum + list.fold(0, (a, b) => a + b));
  set nickname(String value) => name = value;

  @override
  int compareTo(User other) => name.compareTo(other.name);

  bool operator ==(Object other) => other is User && other.name == name && other.age == age;

  String describe() {
    final buffer = StringBuffer()
      ..write('User(')
      ..write(name)
      ..write(', ')
      ..write(age ?? 'unknown')
      ..write(')');
    for (var i = 0, j = 10; i < j; i++, j--) {
      if (i.isEven) continue;
    }
    try {
      assert(age == null || age! >= 0, 'age must not be negative');
    } on FormatException catch (e) {
      rethrow;
    } finally {
      log('done');
    }
    return buffer.toString();
  }
}

var longCondition = someVeryLongVariableName > anotherVeryLongVariableName ? someVeryLongVariableName : anotherVeryLongVariableName;
