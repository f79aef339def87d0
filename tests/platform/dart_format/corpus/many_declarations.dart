// Directives, then declarations with comments between them: long enough that the formatter reads
// and lays it out in many pieces.
library many_declarations;

import 'dart:convert';
// Between imports.
import 'package:flutter/material.dart' as m;
/* Before an export. */ export 'src/a.dart' show A;
part 'many.g.dart';

// Next: hand_written_class.dart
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

/* comments_line.dart */
// leading comment
class A {
// inside
int? a; // trailing

// before b
int? b;
}


/// About the next declaration.
var a = 1;
final b = 'two';
const c = [1, 2, 3];
int? d;
late String e;

// flush left
/// A documented class.
class A {
/// The value.
int? value;
}

var separator04 = {'k': [1, 2]}; // after a literal
void main() {
print('hi');
var x = 1;


x++;
}

// Next: enum.dart
enum Color { red, green, blue }

/* map_literals.dart */
var a = {};
var b = <String, int>{'a': 1, 'b': 2};
var c = {'x' : 1, 'y' : 2,};
var s = <int>{1, 2};


/// About the next declaration.
void f(String name, int n) {
print('Hello ${name.toUpperCase()} you have ${n+1} items');
}

// flush left
var s = '''a   
b''';
/* c   
 d */
var t = 1;

var separator09 = {'k': [1, 2]}; // after a literal
void f(List<int> xs) {
var ys = xs.map((e) => e * 2).where((e) => e > 3).toList();
xs.forEach((e) {
print(e);
});
}

// Next: flutter_counter_page.dart

class CounterPage extends StatefulWidget {
  const CounterPage({Key? key, required this.title}) : super(key: key);
  final String title;
  @override
  State<CounterPage> createState() => _CounterPageState();
}

class _CounterPageState extends State<CounterPage> {
  int _counter = 0;
  final List<String> _items = <String>[];

  void _increment() {
    setState(() {
      _counter++;
      _items.add('Item number $_counter with a fairly long description ${_counter * 2}');
    });
  }

  Future<void> _load() async {
    final response = await http.get(Uri.parse('https://example.com/api/items?page=$_counter&size=20'));
    if (response.statusCode == 200 && response.body.isNotEmpty) {
      final data = jsonDecode(response.body) as Map<String, dynamic>;
      _items.addAll((data['items'] as List).map((e) => e.toString()));
    } else {
      throw Exception('Failed to load items: ${response.statusCode} ${response.reasonPhrase}');
    }
  }

  @override
  Widget build(BuildContext context) {
    return Scaffold(
      appBar: AppBar(title: Text(widget.title)),
      body: Center(
        child: Column(
          mainAxisAlignment: MainAxisAlignment.center,
          children: <Widget>[
            const Text('You have pushed the button this many times:'),
            Text('$_counter', style: Theme.of(context).textTheme.headline4),
            ElevatedButton(onPressed: _load, child: const Text('Load')),
            Expanded(child: ListView.builder(itemCount: _items.length, itemBuilder: (context, index) => ListTile(title: Text(_items[index])))),
          ],
        ),
      ),
      floatingActionButton: FloatingActionButton(onPressed: _increment, tooltip: 'Increment', child: const Icon(Icons.add)),
    );
  }
}

/* function_arrow.dart */
int add(int a, int b) => a + b;
String greet(String name) => 'Hello, $name!';


/// About the next declaration.
class A {
int _x = 0;
int get x => _x;
set x(int v) {
_x = v;
}
bool get isZero {
return _x == 0;
}
}

// flush left
void f() {
  switch (age) {
    case null:
      return 'no age';
    case 1:
    case 2:
      return 'toddler';

    case 3: // three
      print('three');

      break;
    default:
      break;
  }
  switch (x) {}
  switch (someVeryLongExpressionName.withAnotherPropertyAccess.andAnotherOne(argumentOne)) {
    case SomeEnum.firstValueWithALongName: doSomething(); break;
    default: {
      doOther();
    }
  }
  switch (y) {
    // comment before case
    case 'a':
      x = 1;
      // comment after statement
  }
}

var separator014 = {'k': [1, 2]}; // after a literal
var a = 'single';
var b = "double";
var c = r'raw \n';
var d = '''triple
line''';
var e = 'it\'s';
var f = 'a' 'b';
var g = '${a.length} and $b';

// Next: hand_written_class.dart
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

/* comments_line.dart */
// leading comment
class A {
// inside
int? a; // trailing

// before b
int? b;
}


/// About the next declaration.
var a = 1;
final b = 'two';
const c = [1, 2, 3];
int? d;
late String e;

// flush left
/// A documented class.
class A {
/// The value.
int? value;
}

var separator14 = {'k': [1, 2]}; // after a literal
void main() {
print('hi');
var x = 1;


x++;
}

// Next: enum.dart
enum Color { red, green, blue }

/* map_literals.dart */
var a = {};
var b = <String, int>{'a': 1, 'b': 2};
var c = {'x' : 1, 'y' : 2,};
var s = <int>{1, 2};


/// About the next declaration.
void f(String name, int n) {
print('Hello ${name.toUpperCase()} you have ${n+1} items');
}

// flush left
var s = '''a   
b''';
/* c   
 d */
var t = 1;

var separator19 = {'k': [1, 2]}; // after a literal
void f(List<int> xs) {
var ys = xs.map((e) => e * 2).where((e) => e > 3).toList();
xs.forEach((e) {
print(e);
});
}

// Next: flutter_counter_page.dart

class CounterPage extends StatefulWidget {
  const CounterPage({Key? key, required this.title}) : super(key: key);
  final String title;
  @override
  State<CounterPage> createState() => _CounterPageState();
}

class _CounterPageState extends State<CounterPage> {
  int _counter = 0;
  final List<String> _items = <String>[];

  void _increment() {
    setState(() {
      _counter++;
      _items.add('Item number $_counter with a fairly long description ${_counter * 2}');
    });
  }

  Future<void> _load() async {
    final response = await http.get(Uri.parse('https://example.com/api/items?page=$_counter&size=20'));
    if (response.statusCode == 200 && response.body.isNotEmpty) {
      final data = jsonDecode(response.body) as Map<String, dynamic>;
      _items.addAll((data['items'] as List).map((e) => e.toString()));
    } else {
      throw Exception('Failed to load items: ${response.statusCode} ${response.reasonPhrase}');
    }
  }

  @override
  Widget build(BuildContext context) {
    return Scaffold(
      appBar: AppBar(title: Text(widget.title)),
      body: Center(
        child: Column(
          mainAxisAlignment: MainAxisAlignment.center,
          children: <Widget>[
            const Text('You have pushed the button this many times:'),
            Text('$_counter', style: Theme.of(context).textTheme.headline4),
            ElevatedButton(onPressed: _load, child: const Text('Load')),
            Expanded(child: ListView.builder(itemCount: _items.length, itemBuilder: (context, index) => ListTile(title: Text(_items[index])))),
          ],
        ),
      ),
      floatingActionButton: FloatingActionButton(onPressed: _increment, tooltip: 'Increment', child: const Icon(Icons.add)),
    );
  }
}

/* function_arrow.dart */
int add(int a, int b) => a + b;
String greet(String name) => 'Hello, $name!';


/// About the next declaration.
class A {
int _x = 0;
int get x => _x;
set x(int v) {
_x = v;
}
bool get isZero {
return _x == 0;
}
}

// flush left
void f() {
  switch (age) {
    case null:
      return 'no age';
    case 1:
    case 2:
      return 'toddler';

    case 3: // three
      print('three');

      break;
    default:
      break;
  }
  switch (x) {}
  switch (someVeryLongExpressionName.withAnotherPropertyAccess.andAnotherOne(argumentOne)) {
    case SomeEnum.firstValueWithALongName: doSomething(); break;
    default: {
      doOther();
    }
  }
  switch (y) {
    // comment before case
    case 'a':
      x = 1;
      // comment after statement
  }
}

var separator114 = {'k': [1, 2]}; // after a literal
var a = 'single';
var b = "double";
var c = r'raw \n';
var d = '''triple
line''';
var e = 'it\'s';
var f = 'a' 'b';
var g = '${a.length} and $b';

// Next: hand_written_class.dart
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

/* comments_line.dart */
// leading comment
class A {
// inside
int? a; // trailing

// before b
int? b;
}


/// About the next declaration.
var a = 1;
final b = 'two';
const c = [1, 2, 3];
int? d;
late String e;

// flush left
/// A documented class.
class A {
/// The value.
int? value;
}

var separator24 = {'k': [1, 2]}; // after a literal
void main() {
print('hi');
var x = 1;


x++;
}

// Next: enum.dart
enum Color { red, green, blue }

/* map_literals.dart */
var a = {};
var b = <String, int>{'a': 1, 'b': 2};
var c = {'x' : 1, 'y' : 2,};
var s = <int>{1, 2};


/// About the next declaration.
void f(String name, int n) {
print('Hello ${name.toUpperCase()} you have ${n+1} items');
}

// flush left
var s = '''a   
b''';
/* c   
 d */
var t = 1;

var separator29 = {'k': [1, 2]}; // after a literal
void f(List<int> xs) {
var ys = xs.map((e) => e * 2).where((e) => e > 3).toList();
xs.forEach((e) {
print(e);
});
}

// Next: flutter_counter_page.dart

class CounterPage extends StatefulWidget {
  const CounterPage({Key? key, required this.title}) : super(key: key);
  final String title;
  @override
  State<CounterPage> createState() => _CounterPageState();
}

class _CounterPageState extends State<CounterPage> {
  int _counter = 0;
  final List<String> _items = <String>[];

  void _increment() {
    setState(() {
      _counter++;
      _items.add('Item number $_counter with a fairly long description ${_counter * 2}');
    });
  }

  Future<void> _load() async {
    final response = await http.get(Uri.parse('https://example.com/api/items?page=$_counter&size=20'));
    if (response.statusCode == 200 && response.body.isNotEmpty) {
      final data = jsonDecode(response.body) as Map<String, dynamic>;
      _items.addAll((data['items'] as List).map((e) => e.toString()));
    } else {
      throw Exception('Failed to load items: ${response.statusCode} ${response.reasonPhrase}');
    }
  }

  @override
  Widget build(BuildContext context) {
    return Scaffold(
      appBar: AppBar(title: Text(widget.title)),
      body: Center(
        child: Column(
          mainAxisAlignment: MainAxisAlignment.center,
          children: <Widget>[
            const Text('You have pushed the button this many times:'),
            Text('$_counter', style: Theme.of(context).textTheme.headline4),
            ElevatedButton(onPressed: _load, child: const Text('Load')),
            Expanded(child: ListView.builder(itemCount: _items.length, itemBuilder: (context, index) => ListTile(title: Text(_items[index])))),
          ],
        ),
      ),
      floatingActionButton: FloatingActionButton(onPressed: _increment, tooltip: 'Increment', child: const Icon(Icons.add)),
    );
  }
}

/* function_arrow.dart */
int add(int a, int b) => a + b;
String greet(String name) => 'Hello, $name!';


/// About the next declaration.
class A {
int _x = 0;
int get x => _x;
set x(int v) {
_x = v;
}
bool get isZero {
return _x == 0;
}
}

// flush left
void f() {
  switch (age) {
    case null:
      return 'no age';
    case 1:
    case 2:
      return 'toddler';

    case 3: // three
      print('three');

      break;
    default:
      break;
  }
  switch (x) {}
  switch (someVeryLongExpressionName.withAnotherPropertyAccess.andAnotherOne(argumentOne)) {
    case SomeEnum.firstValueWithALongName: doSomething(); break;
    default: {
      doOther();
    }
  }
  switch (y) {
    // comment before case
    case 'a':
      x = 1;
      // comment after statement
  }
}

var separator214 = {'k': [1, 2]}; // after a literal
var a = 'single';
var b = "double";
var c = r'raw \n';
var d = '''triple
line''';
var e = 'it\'s';
var f = 'a' 'b';
var g = '${a.length} and $b';

// The end.
