class KorvaneClass {
  final List<KorvaneClassValue> value;

  const KorvaneClass(this.value);

  factory KorvaneClass.fromJson(List<dynamic> json) {
    return KorvaneClass(
        json.map((e) => KorvaneClassValue.fromJson(e)).toList());
  }

  List<dynamic> toJson() {
    return value.map((e) => e.toJson()).toList();
  }

  KorvaneClass copyWith({List<KorvaneClassValue>? value}) {
    return KorvaneClass(value ?? this.value);
  }

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other is KorvaneClass && _deepEquals(other.value, value);
  }

  @override
  int get hashCode => _deepHash(value);

  @override
  String toString() => 'KorvaneClass(value: $value)';
}

class KorvaneClassValue {
  final int a;
  final DateTime when;

  const KorvaneClassValue({
    required this.a,
    required this.when,
  });

  factory KorvaneClassValue.fromJson(Map<String, dynamic> json) {
    return KorvaneClassValue(
      a: json['a'] as int,
      when: DateTime.parse(json['when']),
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'a': a,
      'when': when.toIso8601String(),
    };
  }

  KorvaneClassValue copyWith({
    int? a,
    DateTime? when,
  }) {
    return KorvaneClassValue(
      a: a ?? this.a,
      when: when ?? this.when,
    );
  }

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other is KorvaneClassValue && other.a == a && other.when == when;
  }

  @override
  int get hashCode => Object.hash(a, when);

  @override
  String toString() => 'KorvaneClassValue(a: $a, when: $when)';
}

bool _deepEquals(Object? a, Object? b) {
  if (a is List && b is List) {
    if (a.length != b.length) return false;
    for (var i = 0; i < a.length; i++) {
      if (!_deepEquals(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

int _deepHash(Object? value) {
  if (value is List) return Object.hashAll(value.map(_deepHash));
  return value.hashCode;
}
